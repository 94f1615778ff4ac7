// A temporary folder of this test process's own, made at first use and removed at exit, so
// that test runs side by side (two checkouts, two builds) never write the same files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

inline const std::string& OwnTempFolder() {
    struct Folder {
        std::string path;
        Folder() {
            std::string tmpl = ::testing::TempDir() + "pomelane-test-XXXXXX";
            path = mkdtemp(tmpl.data()) ? tmpl + "/" : ::testing::TempDir();
        }
        ~Folder() {
            if (path != ::testing::TempDir()) {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        }
    };
    static const Folder folder;
    return folder.path;
}
