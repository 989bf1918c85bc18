/*
 * Forces the task-modal bit into the caller's type, keeps its other bits, and shows the box
 * through MessageBoxA.
 */
#include "data/TaskModalMessageBox.h"

#include "platform/msgbox/MessageBox.h"

int TaskModalMessageBox(wxWindow* hWnd, const char* lpszText, const char* lpszCaption,
                        unsigned nType)
{
    if ((nType & MB_TASKMODAL) == 0)
        nType |= MB_TASKMODAL;
    return MessageBoxA(hWnd, lpszText, lpszCaption, nType);
}
