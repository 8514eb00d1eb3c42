stand_list <- source_dir("examples", "stands", "stands.csv")

bind_tables <- function(runs) {
  tables <- names(runs[[1]])
  stats::setNames(lapply(tables, function(table) do.call(rbind, lapply(runs, `[[`, table))), tables)
}

test_that("every stand of examples/stands gives the database's cells", {
  database <- batch_database("stands", c("--stands", stand_list))
  list <- utils::read.csv(stand_list, colClasses = "character", check.names = FALSE)
  file_of <- function(name) if (nzchar(name)) file.path(dirname(stand_list), name)
  runs <- lapply(seq_len(nrow(list)), function(i) {
    attributes <- as.list(list[i, setdiff(names(list), c("stand", "trees", "repro"))])
    grove_read(file_of(list$trees[[i]]), file_of(list$repro[[i]]), stand = list$stand[[i]],
               attributes = attributes)
  })
  expect_same_cells(bind_tables(runs), database)
})

# The rest of this file needs rFIA (installed from the peer packages by ctest's r_rfia_install).
skip_if_not_installed("rFIA")

# rFIA's readFIA() reads the example folder as it is: its files are named as the DataMart names
# them (RI_TREE.csv).
ri_folder <- source_dir("examples", "fia_ri")
ri_tables <- rFIA::readFIA(ri_folder, tables = c("PLOT", "COND", "TREE", "SEEDLING"))

# The folder's stands name the files they came from; R's name the data frames.
data_frame_names <- function(text) {
  text <- gsub(file.path(ri_folder, "RI_TREE.csv"), "TREE", text, fixed = TRUE)
  gsub(file.path(ri_folder, "RI_SEEDLING.csv"), "SEEDLING", text, fixed = TRUE)
}

fia_cases <- list(
  list(name = "every forested condition",
       batch = c("--default-site-index", "60"),
       r = list(default_site_index = 60)),
  list(name = "oak/hickory whole plots, other reproduction values",
       batch = c("--forest-types", "501-520", "--whole-plot", "--default-site-index", "55",
                 "--seedling-x", "0.5", "--repro-k", "3", "--repro-l", "1", "--repro-y", "12"),
       r = list(forest_types = 501:520, whole_plot = TRUE, default_site_index = 55,
                seedling_x = 0.5, repro_k = 3, repro_l = 1, repro_y = 12)),
  list(name = "a county and years, no default site index",
       batch = c("--county", "9", "--years", "2014-2018", "--default-age", "50"),
       r = list(counties = 9, years = c(2014, 2018), default_age = 50)))

for (case in fia_cases) {
  test_that(paste("the Rhode Island FIA tables give the database's cells:", case$name), {
    database <- batch_database("fia", c("--fia", ri_folder, case$batch))
    tables <- do.call(grove_fia, c(list(ri_tables), case$r))
    expect_same_cells(tables, database, rename = data_frame_names)
    run <- read_table(database, "run")
    for (column in c("seedling_x", "repro_k", "repro_l", "repro_y", "default_age", "default_site_index"))
      expect_identical(tables$run[[column]], run[[column]], label = column)
  })
}
