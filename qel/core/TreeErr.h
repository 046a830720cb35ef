#pragma once
// Error texts of the framework's tree container, indexed 0-10.

extern const char* const TREE_ERR[11];
