/*
 * A virtual report list that asks its owner's callback for the text of each cell it paints; it
 * stores no rows.
 */
#include "platform/dialog/OwnerDataListCtrl.h"

COwnerDataListCtrl::COwnerDataListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style | wxLC_VIRTUAL)
{
}

wxString COwnerDataListCtrl::OnGetItemText(long nItem, long nColumn) const
{
    // Every cell is empty until a callback has been set.
    return m_cellText ? wxString::FromUTF8(m_cellText(nItem, nColumn)) : wxString();
}
