#pragma once
// Keeps the imported field and key tables as a test found them and puts them
// back when it ends, so a test that fills them leaves nothing for the next.

#include "project/OdbcFieldInfo.h"

namespace testenv {

class SavedFieldTables {
public:
    SavedFieldTables()
        : fields_(project::OdbcFieldInfo), keys_(project::OdbcFieldInfoKey),
          count_(project::OdbcFieldInfoCount), keyCount_(project::OdbcFieldInfoKeyCount) {}
    ~SavedFieldTables() {
        project::OdbcFieldInfo = fields_;
        project::OdbcFieldInfoCount = count_;
        project::OdbcFieldInfoKey = keys_;
        project::OdbcFieldInfoKeyCount = keyCount_;
    }
    SavedFieldTables(const SavedFieldTables&) = delete;
    SavedFieldTables& operator=(const SavedFieldTables&) = delete;

private:
    rt::Table fields_, keys_;
    int16_t count_, keyCount_;
};

} // namespace testenv
