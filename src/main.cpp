/*
 * Passes the command line to RunTavelo and returns its result as the exit status.
 */
#include "app/run_tavelo.h"

int main(int argc, char* argv[])
{
    return RunTavelo(argc, argv);
}
