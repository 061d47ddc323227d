/*
 * Hands the command line to bramko::runMain and returns its result as the exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return bramko::runMain(argc, argv); }
