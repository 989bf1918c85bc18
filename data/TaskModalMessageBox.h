// The record-set layer's message box: always task-modal.
#pragma once

class wxWindow;

int TaskModalMessageBox(wxWindow* hWnd, const char* lpszText, const char* lpszCaption,
                        unsigned nType);
