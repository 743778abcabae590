#pragma once
// The main window: its controls are the project.

#include "forms/Controls.h"
#include "forms/Form.h"

namespace workbench {

class frmMain : public forms::Form {
public:
    frmMain();

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
};

} // namespace workbench
