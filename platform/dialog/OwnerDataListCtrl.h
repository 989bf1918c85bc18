// A report list whose rows its owner keeps (a list view with owner data):
// the control holds no row and asks for the text of each cell it paints, so
// a list of tens of thousands of rows is filled by telling it their count.
#pragma once

#include <functional>
#include <string>

#include <wx/listctrl.h>

class COwnerDataListCtrl : public wxListCtrl {
public:
    // The text of one cell; the row count is given with SetItemCount.
    using CellText = std::function<std::string(long nItem, long nColumn)>;

    // style: the report styles of a list control; wxLC_VIRTUAL is added.
    COwnerDataListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style);

    void SetCellText(CellText cellText) { m_cellText = std::move(cellText); }

protected:
    wxString OnGetItemText(long nItem, long nColumn) const override;

private:
    CellText m_cellText;
};
