# A long grove_fia() stops on an interrupt and one that runs out of memory is an R error;
# either way the R session goes on and its next run gives the stands grove-batch gives. Each
# case runs in an R process of its own, which the case interrupts or limits.

# Runs `call` on the Rhode Island tables copied 40 times in memory (9,320 stands, 12 million
# result cells), prints how it ended, then the number of stands of one more run on the
# original tables. `before` runs first.
child_script <- function(call, before = "") {
  script <- tempfile(fileext = ".R")
  writeLines(c(
    "library(grove)",
    sprintf("folder <- %s", deparse(source_dir("examples", "fia_ri"))),
    "read <- function(name) utils::read.csv(file.path(folder, paste0('RI_', name, '.csv')))",
    "tables <- lapply(c(PLOT = 'PLOT', COND = 'COND', TREE = 'TREE', SEEDLING = 'SEEDLING'), read)",
    "copy <- function(table, k) {",
    "  for (key in intersect(c('CN', 'PLT_CN'), names(table))) table[[key]] <- table[[key]] + k * 1e14",
    "  if ('STATECD' %in% names(table) && 'PLOT' %in% names(table)) table$PLOT <- table$PLOT + 100000L * k",
    "  table",
    "}",
    "state <- lapply(tables, function(t) do.call(rbind, lapply(0:39, function(k) copy(t, k))))",
    before,
    "ended <- tryCatch({",
    call,
    "  'completed'",
    "}, interrupt = function(e) 'interrupt', error = function(e) paste('error:', conditionMessage(e)))",
    "cat(ended, '\\n', sep = '')",
    "cat(nrow(grove_fia(tables, default_site_index = 60)$stand), '\\n', sep = '')"), script)
  script
}

rscript <- function(script, limit = NULL) {
  command <- paste(shQuote(file.path(R.home("bin"), "Rscript")), shQuote(script))
  if (!is.null(limit)) command <- paste("ulimit -v", limit, "&&", command)
  suppressWarnings(system2("sh", c("-c", shQuote(command)), stdout = TRUE, stderr = FALSE))
}

batch_stands <- function() {
  nrow(read_table(batch_database("ri_for_limits", c("--fia", source_dir("examples", "fia_ri"),
                                                    "--default-site-index", "60")), "stand"))
}

test_that("an interrupt stops a long grove_fia() and the next run works", {
  folder <- scratch("interrupted")
  database <- file.path(folder, "state.sqlite")
  started <- file.path(folder, "started")
  # A process of the shell's interrupts R as soon as `started` is there (or ends with R); the
  # argument `database` makes it when grove_fia() reads it, its last step before the run. A
  # run that is not stopped puts the database in place at its end.
  lines <- rscript(child_script(
    sprintf("grove_fia(state, default_site_index = 60, jobs = 1, results = 'summary',
                       database = {file.create(%s); %s})", deparse(started), deparse(database)),
    before = sprintf(paste0("system(sprintf('(while [ ! -e %%s ]; do kill -0 %%d || exit; sleep 0.01; ",
                            "done; kill -INT %%d) > /dev/null 2>&1 &', %s, Sys.getpid(), Sys.getpid()))"),
                     deparse(started))))
  expect_equal(lines, c("interrupt", as.character(batch_stands())))
  expect_equal(list.files(folder), "started")  # neither the database nor a part of it
})

test_that("memory that runs out is an R error and the next run works", {
  # 1.5 GB of address space: R and the tables take about half; every cell in memory does not
  # fit in the rest.
  lines <- rscript(child_script("grove_fia(state, default_site_index = 60, jobs = 2)"),
                   limit = 1.5 * 2^20)
  expect_length(lines, 2)
  expect_match(lines[[1]], "^error: ")
  expect_equal(lines[[2]], as.character(batch_stands()))
})
