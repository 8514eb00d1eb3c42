# The R package's tests that need the rest of the repository: its cells against grove-batch's
# database, and the Rhode Island example. Run by ctest (tests/r/CMakeLists.txt).
library(testthat)
library(grove)
test_dir(file.path(Sys.getenv("GROVE_SOURCE_DIR"), "tests", "r", "testthat"), stop_on_failure = TRUE)
