// kapdemo: a demo emulator host for the ui library (DemoProgram.h).
#include "DemoProgram.h"

int main(int argc, char** argv) { return kapdemo::DemoMain(argc, argv); }
