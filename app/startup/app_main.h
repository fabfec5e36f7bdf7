#pragma once

// The app's entry point, called by the host executable.
int appMain(int argc, char** argv);
