#pragma once

#include "panels/PanelHost.h"
#include "panels/PanelLayout.h"

#include <memory>
#include <string>

class CPanelDialog;

// The root of the panel objects: a name.
class CSFPObject {
public:
    explicit CSFPObject(std::string name) : name_(std::move(name)) {}
    virtual ~CSFPObject() = default;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

// A panel object lives for the whole run and owns its panel's dialog while the panel is shown.
class CPanel : public CSFPObject {
public:
    ~CPanel() override;

    // Re-reads every setting the shown dialog holds from the instrument. An instrument error
    // outside the dialog's trapped steps reaches the caller, which decides whether it is shown.
    virtual void Sync();
    // Creates the dialog as a child of the main window and makes this the current panel.
    virtual CPanelDialog* CreatePanel();
    // Destroys the dialog's window and the dialog.
    virtual void DestroyPanel();
    virtual void Poll() {}

    CPanelDialog* Dialog() const { return dialog_.get(); }

protected:
    CPanel(CPanelHost& host, const PanelLayout& layout);
    // The panel's own dialog class.
    virtual std::unique_ptr<CPanelDialog> MakeDialog() = 0;

    CPanelHost& host_;
    const PanelLayout& layout_;

private:
    std::unique_ptr<CPanelDialog> dialog_;
};

class CMainObj final : public CPanel {
public:
    explicit CMainObj(CPanelHost& host);
    std::unique_ptr<CPanelDialog> MakeDialog() override;
};

class CFreqObj final : public CPanel {
public:
    explicit CFreqObj(CPanelHost& host);
    std::unique_ptr<CPanelDialog> MakeDialog() override;
};

class CModObj final : public CPanel {
public:
    explicit CModObj(CPanelHost& host);
    std::unique_ptr<CPanelDialog> MakeDialog() override;
};

class COutpAmpObj final : public CPanel {
public:
    explicit COutpAmpObj(CPanelHost& host);
    std::unique_ptr<CPanelDialog> MakeDialog() override;
};

// The Status panel reads nothing on Sync.
class CStatObj final : public CPanel {
public:
    explicit CStatObj(CPanelHost& host);
    void Sync() override {}
    std::unique_ptr<CPanelDialog> MakeDialog() override;
};
