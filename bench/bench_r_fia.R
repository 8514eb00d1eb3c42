# grove_fia() in R against grove-batch --fia on the same tables: the Rhode Island tables of
# examples/fia_ri copied COPIES times (100: 23,300 stands), summary only, every core, best of
# three. Target: R at most 1.5 times the batch run. The R time is that of grove_fia() on tables
# already in memory, as readFIA() leaves them; the batch time is the whole command, its
# reading of the CSV files and its database included.
#
# Usage: Rscript bench/bench_r_fia.R BUILD [COPIES]
#   (BUILD: the build folder, with bin/grove-batch and the R package from ctest's r_package_check)
arguments <- commandArgs(trailingOnly = TRUE)
if (length(arguments) < 1) stop("usage: Rscript bench/bench_r_fia.R BUILD [COPIES]")
build <- normalizePath(arguments[[1]])
copies <- if (length(arguments) >= 2) as.integer(arguments[[2]]) else 100L
.libPaths(c(file.path(build, "r", "package", "grove.Rcheck"), .libPaths()))
library(grove)

script <- sub("^--file=", "", grep("^--file=", commandArgs(), value = TRUE))
source_dir <- normalizePath(file.path(dirname(script), ".."))
folder <- tempfile("grove-bench-r-fia-")
dir.create(folder)
on.exit(unlink(folder, recursive = TRUE))

# Each copy is a state of its own plots: plot numbers moved by 10,000 a copy, control numbers
# given the copy's number in front (as text: 17 digits and more, past 2^53).
read_table <- function(name) {
  file <- file.path(source_dir, "examples", "fia_ri", paste0("RI_", name, ".csv"))
  header <- names(utils::read.csv(file, nrows = 1, check.names = FALSE))
  utils::read.csv(file, colClasses = ifelse(header %in% c("CN", "PLT_CN"), "character", NA),
                  check.names = FALSE)
}
copied <- function(table, copy) {
  for (key in intersect(c("CN", "PLT_CN"), names(table)))
    table[[key]] <- ifelse(is.na(table[[key]]), NA, paste0(copy + 10L, table[[key]]))
  if ("PLOT" %in% names(table)) table$PLOT <- table$PLOT + 10000L * copy
  table
}
tables <- list()
for (name in c("PLOT", "COND", "TREE", "SEEDLING")) {
  original <- read_table(name)
  tables[[name]] <- do.call(rbind, lapply(seq_len(copies) - 1L, function(copy) copied(original, copy)))
  utils::write.csv(tables[[name]], file.path(folder, paste0(name, ".csv")), row.names = FALSE, na = "")
}

best_of_three <- function(run) min(vapply(1:3, function(i) system.time(run())[["elapsed"]], numeric(1)))

database <- file.path(folder, "stands.sqlite")
batch <- best_of_three(function() {
  unlink(database)
  status <- system2(file.path(build, "bin", "grove-batch"),
                    c("--fia", folder, "--database", database, "--default-site-index", "60",
                      "--results", "summary", "--quiet"))
  if (status != 0) stop("grove-batch failed")
})
stands <- NULL
r <- best_of_three(function() {
  stands <<- grove_fia(tables, default_site_index = 60, results = "summary")
})
cat(sprintf("%d copies, %d stands: grove-batch --fia --results summary %.2f s, grove_fia() %.2f s: %.2f times (target 1.5)\n",
            copies, nrow(stands$stand), batch, r, r / batch))
