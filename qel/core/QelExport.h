#pragma once
// QEL_API marks what libqel.so.1 exports: the library is built with hidden visibility, so a class
// or function without it stays inside the library.
#define QEL_API __attribute__((visibility("default")))
