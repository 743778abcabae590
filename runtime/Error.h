#pragma once
// Errors carrying the number and description that the error boxes show.

#include <QString>

#include <stdexcept>

namespace rt {

class Error : public std::runtime_error {
public:
    Error(long number, QString description)
        : std::runtime_error(description.toStdString()), number_(number),
          description_(std::move(description)) {}

    long number() const { return number_; }
    const QString& description() const { return description_; }
    // "description number": the text of the "On load splash" style boxes.
    QString text() const { return describe(description_, number_); }

    static QString describe(const QString& description, long number) {
        return description + QLatin1Char(' ') + QString::number(number);
    }

    // Numbers of the runtime errors this program raises itself.
    static constexpr long SubscriptOutOfRange = 9;
    static constexpr long TypeMismatch = 13;
    static constexpr long FileNotFound = 53;
    static constexpr long BadFileFormat = 321;
    static constexpr long PathFileAccess = 75;
    static constexpr long DeviceIO = 57;
    static constexpr long BadFileNameOrNumber = 52;
    static constexpr long InvalidProcedureCall = 5;
    static constexpr long Overflow = 6;

private:
    long number_;
    QString description_;
};

// The text an error box shows for any exception: the rt::Error text, or the
// exception's message under the generic number 440.
QString errorText(const std::exception& e);

} // namespace rt
