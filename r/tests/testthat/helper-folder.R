# A folder of the test's own, removed when the test ends.
withr_folder <- function(envir = parent.frame()) {
  folder <- tempfile("grove-test-")
  dir.create(folder)
  do.call(on.exit, list(substitute(unlink(f, recursive = TRUE), list(f = folder)), add = TRUE), envir = envir)
  folder
}
