/* A library that a loader must refuse: it has six of the seven exports,
   all but KAPUI_DetachEventFunc. */
#include "kapui.h"

unsigned long KAPUI_GetVersion(void) { return 1; }
KAPLIB_RESULT KAPUI_Init(void) { return KAPLIB_RESULT_FAILURE; }
KAPLIB_RESULT KAPUI_Term(void) { return KAPLIB_RESULT_SUCCESS; }
KAPLIB_RESULT KAPUI_AttachEventFunc(KAPLIB_UI_EVENT Event, KAPUI_EVENTFUNC Func) {
    (void)Event, (void)Func;
    return KAPLIB_RESULT_FAILURE;
}
KAPLIB_RESULT KAPUI_GetConfig(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3) {
    (void)Config, (void)Arg1, (void)Arg2, (void)Arg3;
    return KAPLIB_RESULT_FAILURE;
}
KAPLIB_RESULT KAPUI_SetConfig(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3) {
    (void)Config, (void)Arg1, (void)Arg2, (void)Arg3;
    return KAPLIB_RESULT_FAILURE;
}
