#pragma once
// The one test for table, field and key names before they go into SQL text
// and page code.

#include <QString>

namespace sources {

// Empty when the name passes; otherwise one line per broken rule, each line
// naming the rule and the name and ending in CR LF.
QString CheckFieldName(const QString& Name);

} // namespace sources
