/*
 * Moves the three sign-in values between the application settings and a dialog's boxes. Load and
 * Save work on the store directly, keeping the password under the protected setting calls. Restore
 * and Store only read or fill the boxes, and always pass through Load and Save.
 */
#include "sources/ServerSignIn.h"

#include "forms/Controls.h"
#include "platform/Settings.h"

namespace sources {

ServerSignIn LoadServerSignIn() {
    return {platform::GetAppSetting(SignInDataSourceKey), platform::GetAppSetting(SignInUserKey),
            platform::GetProtectedAppSetting(SignInPasswordKey)};
}

void SaveServerSignIn(const ServerSignIn& signIn) {
    platform::SaveAppSetting(SignInDataSourceKey, signIn.dataSource);
    platform::SaveAppSetting(SignInUserKey, signIn.userName);
    platform::SaveProtectedAppSetting(SignInPasswordKey, signIn.password);
}

void RestoreServerSignIn(forms::ComboBox& ecboDSNList, forms::TextBox& eUID, forms::TextBox& ePWD) {
    const ServerSignIn signIn = LoadServerSignIn();
    ecboDSNList.setText(signIn.dataSource);
    eUID.setText(signIn.userName);
    ePWD.setText(signIn.password);
}

void StoreServerSignIn(const forms::ComboBox& ecboDSNList, const forms::TextBox& eUID,
                       const forms::TextBox& ePWD) {
    // The braces build a ServerSignIn in field order: data source, user name, password.
    SaveServerSignIn({ecboDSNList.Text(), eUID.Text(), ePWD.Text()});
}

} // namespace sources
