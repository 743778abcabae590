#pragma once
// The data source, login ID and password last used to sign in to a database
// server. The MySQL and SQL Server import dialogs read and write the same
// stored values, so each starts where the other left off.

#include <QString>

namespace forms {
class ComboBox;
class TextBox;
} // namespace forms

namespace sources {

struct ServerSignIn {
    QString dataSource;
    QString userName;
    QString password;
    bool operator==(const ServerSignIn&) const = default;
};

// Names of the stored values, those of the dialogs' boxes.
inline const QString SignInDataSourceKey = QStringLiteral("ecboDSNList");
inline const QString SignInUserKey = QStringLiteral("eUID");
inline const QString SignInPasswordKey = QStringLiteral("ePWD");

// Empty texts for values never stored; the password comes back in clear.
ServerSignIn LoadServerSignIn();
// Stores data source, login ID and password, in that order; the password
// protected. Throws rt::Error when the store cannot be written.
void SaveServerSignIn(const ServerSignIn& signIn);

// The same on a dialog's three boxes: their texts set from the store, and
// stored from them.
void RestoreServerSignIn(forms::ComboBox& ecboDSNList, forms::TextBox& eUID, forms::TextBox& ePWD);
void StoreServerSignIn(const forms::ComboBox& ecboDSNList, const forms::TextBox& eUID,
                       const forms::TextBox& ePWD);

} // namespace sources
