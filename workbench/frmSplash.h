#pragma once

#include "forms/Controls.h"
#include "forms/Form.h"

namespace workbench {

class frmSplash : public forms::Form {
public:
    frmSplash();

    forms::Image Image1{this, QStringLiteral("Image1")};
    forms::Image Image2{this, QStringLiteral("Image2")};
    forms::Label lblProductName{this, QStringLiteral("lblProductName"),
                                QStringLiteral("VORN Ordwell FORM converter")};
    forms::Label lblPlatform{this, QStringLiteral("lblPlatform"),
                             QStringLiteral("Platform Windows 95/98, ME and NT 4.0, 2000 and XP")};
    forms::Label lblVersion{this, QStringLiteral("lblVersion")};
    forms::Label lblCopyright{this, QStringLiteral("lblCopyright")};

protected:
    void Form_Load() override;
};

} // namespace workbench
