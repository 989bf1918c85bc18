// Dialog templates of the survey dialogs: Select Survey (130), Survey List
// (137) and Remove Survey (138).
#include "res/Resource.h"
#include "res/ResourceTables.h"

const DialogRes* LoadSelectSurveyDialogRes(int /*nID*/)
{
    return nullptr;
}
