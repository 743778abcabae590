#pragma once
// The project the page benchmarks write: n chosen fields, every type word
// in turn, each with a label; the benchmarks add what their pages read.
#include "project/FieldProperties.h"
#include "project/Generation.h"

namespace bench {

// Field i is named namePattern.arg(i); the first one is the key.
inline project::Generation wideProject(const QString& outputFile, const QString& namePattern,
                                       int n = 200) {
    namespace Slot = project::FieldSlot;
    static const char* const types[] = {"TEXT",     "NUMBER",  "MEMO",
                                        "DATETIME", "BOOLEAN", "CURRENCY"};
    project::Generation g;
    g.p.eOutputfile = outputFile;
    g.p.eListOfIndex = namePattern.arg(1);
    g.MainKeyType = QStringLiteral("NUMBER");
    g.FieldsArray = rt::Table(n, 4);
    g.p.FieldInfo = rt::Table(n, Slot::Last);
    g.p.FieldInfoCount = n;
    for (int i = 1; i <= n; ++i) {
        const QString name = namePattern.arg(i);
        g.FieldsArray(i, 1) = name;
        g.FieldsArray(i, 2) = QStringLiteral("20");
        g.FieldsArray(i, 3) = QString::fromLatin1(types[i % 6]);
        g.p.eListOfFIeldsSelected << name;
        g.p.FieldInfo(i, Slot::FieldName) = name;
        g.p.FieldInfo(i, Slot::Label) = QStringLiteral("Label %1").arg(i);
    }
    return g;
}

} // namespace bench
