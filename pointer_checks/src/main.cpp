/*
 * Prints the report and exits with 0 whatever the checks find.
 */
#include "pointer_checks/checks.hpp"

int main(int /*argc*/, char** /*argv*/) {
  pointer_checks::print_report();
  return 0;
}
