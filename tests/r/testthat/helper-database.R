# What the tests run: grove-batch, the repository, and a scratch folder, from the environment
# that tests/r/CMakeLists.txt sets.
setting <- function(name) {
  value <- Sys.getenv(name)
  if (!nzchar(value)) stop(name, " is not set: run these tests through ctest (tests/r/CMakeLists.txt)")
  value
}
source_dir <- function(...) file.path(setting("GROVE_SOURCE_DIR"), ...)

scratch <- function(name) {
  folder <- file.path(setting("GROVE_R_SCRATCH"), name)
  unlink(folder, recursive = TRUE)
  dir.create(folder, recursive = TRUE)
  folder
}

# grove-batch with `arguments`, into a new database. Exit status 1 with the database written
# is a run in which some stands failed (they are rows too); anything else stops the test.
batch_database <- function(name, arguments) {
  folder <- scratch(name)
  database <- file.path(folder, "stands.sqlite")
  # Run in the scratch folder: reading an advanced reproduction file leaves an "error.log"
  # in the working folder.
  old <- setwd(folder)
  on.exit(setwd(old))
  output <- suppressWarnings(system2(setting("GROVE_BATCH"), c(arguments, "--database", database, "--quiet"),
                                     stdout = TRUE, stderr = TRUE))
  status <- attr(output, "status")
  if (!is.null(status) && !(status == 1 && file.exists(database)))
    stop("grove-batch ", paste(arguments, collapse = " "), " failed: ", paste(output, collapse = "\n"))
  database
}

read_table <- function(database, table) {
  connection <- DBI::dbConnect(RSQLite::SQLite(), database, flags = RSQLite::SQLITE_RO)
  on.exit(DBI::dbDisconnect(connection))
  DBI::dbGetQuery(connection, paste("SELECT * FROM", table))
}

# R's tables and the database's of the same name.
database_tables <- c(result = "result", summary = "stand_summary", stand = "stand",
                     attribute = "stand_attribute", warning = "warning")

sorted <- function(frame) {
  frame <- frame[do.call(order, c(unname(as.list(frame)), list(method = "radix"))), , drop = FALSE]
  rownames(frame) <- NULL
  frame
}

# Every cell of every table R gave equals the database's, bit for bit: same columns in the
# same order, same types, same rows (compared in one order, as neither promises one), doubles
# compared exactly. `rename` turns the database's text into R's where the two name their
# inputs differently.
expect_same_cells <- function(tables, database, rename = identity) {
  present <- read_table(database, "sqlite_master")$name
  for (name in names(database_tables)) {
    table <- database_tables[[name]]
    if (!table %in% present) next
    expected <- read_table(database, table)
    # The long result's texts are factors in R: compared by their texts.
    actual <- as.data.frame(lapply(tables[[name]], function(column)
      if (is.factor(column)) as.character(column) else column), check.names = FALSE)
    # R's tables are those of one run: a database of one run has the same run_id.
    if (!"run_id" %in% names(actual)) expected$run_id <- NULL
    for (column in names(expected))
      if (is.character(expected[[column]])) expected[[column]] <- rename(expected[[column]])
    expect_identical(names(actual), names(expected), label = paste(name, "columns"))
    expect_identical(nrow(actual), nrow(expected), label = paste(name, "rows"))
    expect_identical(sorted(actual), sorted(expected), label = name)
  }
  expect_gt(nrow(tables$summary), 0)
}
