/*
 * Declares three panels of one pattern: each is built on the list host and makes its own kind of
 * dialog on request. The host is kept by reference, so it must outlive the panel.
 */
#pragma once

#include "lists/ListPanelHost.h"
#include "panels/Panel.h"

// The panel objects of the three list editors.

class CSegListObj final : public CPanel {
public:
    explicit CSegListObj(CListPanelHost& host);
    std::unique_ptr<CPanelDialog> MakeDialog() override;

private:
    CListPanelHost& lists_;
};

class CListObj final : public CPanel {
public:
    explicit CListObj(CListPanelHost& host);
    std::unique_ptr<CPanelDialog> MakeDialog() override;

private:
    CListPanelHost& lists_;
};

class CFreqListObj final : public CPanel {
public:
    explicit CFreqListObj(CListPanelHost& host);
    std::unique_ptr<CPanelDialog> MakeDialog() override;

private:
    CListPanelHost& lists_;
};
