/*
 * Checks that the home folder reported for the running user is the one in the account database,
 * with HOME pointed elsewhere during the call and put back afterwards.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "qel/platform/UserAccount.h"

// The home folder comes from the account database whatever $HOME says.
TEST(UserAccount, GivesTheHomeFolderOfTheRunningUser) {
    const passwd* entry = ::getpwuid(::getuid());
    if (!entry || !entry->pw_dir || entry->pw_dir[0] != '/') {
        EXPECT_EQ(qel::platform::AccountHomeDirectory(), "") << "no entry, no home";
        return;
    }
    const std::string expected = entry->pw_dir;
    const char* home = std::getenv("HOME");
    // Copied before setenv, which may make the pointer from getenv invalid.
    const std::string saved = home ? home : "";
    ::setenv("HOME", "/somewhere/else", 1);
    EXPECT_EQ(qel::platform::AccountHomeDirectory(), expected);
    if (home) ::setenv("HOME", saved.c_str(), 1); else ::unsetenv("HOME");
}
