/*
 * Picks the error-box text by the exception's dynamic type, so any rt::Error keeps its own number.
 */
#include "runtime/Error.h"

namespace rt {

QString errorText(const std::exception& e) {
    if (const auto* err = dynamic_cast<const Error*>(&e))
        return err->text();
    return Error::describe(QString::fromUtf8(e.what()), 440);
}

} // namespace rt
