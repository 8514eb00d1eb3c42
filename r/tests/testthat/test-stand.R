inventories <- list(
  both = list(trees = sample_trees(), repro = sample_repro()),
  trees_only = list(trees = sample_trees(), repro = NULL),
  repro_only = list(trees = NULL, repro = sample_repro()))

for (case in names(inventories)) {
  test_that(paste("a stand from data frames equals the stand read from its files:", case), {
    given <- inventories[[case]]
    folder <- withr_folder()
    trees_file <- if (!is.null(given$trees)) write_inventory(given$trees, file.path(folder, "trees.txt"))
    repro_file <- if (!is.null(given$repro)) write_inventory(given$repro, file.path(folder, "repro.txt"))
    from_frames <- grove_stand(given$trees, given$repro)
    from_files <- grove_read(trees_file, repro_file)
    expect_gt(nrow(from_frames$result), 0)
    expect_identical(from_files$stand$trees_file, if (is.null(trees_file)) NA_character_ else trees_file)
    # Messages name the input as it was given: the file, or the data frame.
    named_as_frames <- function(table) {
      for (column in names(table)[vapply(table, is.character, logical(1))]) {
        if (!is.null(trees_file)) table[[column]] <- gsub(trees_file, "trees", table[[column]], fixed = TRUE)
        if (!is.null(repro_file)) table[[column]] <- gsub(repro_file, "repro", table[[column]], fixed = TRUE)
      }
      table
    }
    for (table in c("result", "summary", "warning", "attribute")) {
      expect_identical(from_frames[[table]], named_as_frames(from_files[[table]]), label = table)
    }
    counts <- setdiff(names(from_files$stand), c("trees_file", "repro_file"))
    expect_identical(from_frames$stand[counts], named_as_frames(from_files$stand[counts]))
  })
}

test_that("columns are taken by name in any order, or by position under other names", {
  expected <- grove_stand(sample_trees(), sample_repro())
  shuffled <- sample_trees()[, c(7, 3, 1, 6, 2, 5, 4)]
  unnamed_repro <- sample_repro()
  names(unnamed_repro) <- paste0("V", seq_along(unnamed_repro))
  integers <- sample_trees()
  integers$species <- as.integer(integers$species)
  integers$plot <- as.integer(integers$plot)
  for (trees in list(shuffled, integers)) {
    expect_warning(by_position <- grove_stand(trees, unnamed_repro),
                   "repro: no column has a known name, so the columns are taken by position as line, stand_k",
                   fixed = TRUE)
    expect_identical(by_position$result, expected$result)
  }
  # The names of the sample files' header line, in any order and letter case.
  headed <- sample_trees()
  names(headed) <- c("TREE", "age", "Si", "PLOT", "ACRES", "spcd", "DBH")
  expect_identical(grove_stand(headed[, c(3, 2, 7, 1, 4, 6, 5)], sample_repro())$result,
                   expected$result)
})

test_that("a misspelt name among known ones is an error naming it and the names expected", {
  trees <- sample_trees()
  names(trees)[names(trees) == "site_index"] <- "SIx"
  expect_error(grove_stand(trees[, c(3, 1, 2, 4:7)], sample_repro()),
               "trees: no column site_index (or SI); the columns \"SIx\" are not known names", fixed = TRUE)
})

refused <- list(
  list(change = function(t) { t$plot_size[2] <- 0; t }, message = "trees: record 2: plot size: 0 is not greater than 0"),
  list(change = function(t) { t$dbh[3] <- NA; t }, message = "trees: record 3: dbh: is missing"),
  list(change = function(t) { t$plot[1] <- 1.5; t }, message = "trees: record 1: plot number: 1.5 is not a whole number"),
  list(change = function(t) { t$plot <- as.integer(t$plot); t$plot[4] <- NA; t },
       message = "trees: record 4: plot number: is missing"),
  list(change = function(t) t[, 1:6], message = "trees: no column dbh (or DBH)"),
  list(change = function(t) t[0, ], message = "trees: holds no tree records"))

test_that("a record the readers refuse is an error naming the record and the field", {
  for (case in refused) {
    expect_error(grove_stand(case$change(sample_trees()), sample_repro()), case$message, fixed = TRUE)
  }
})

test_that("a species outside the species table is left out and said so", {
  trees <- sample_trees()
  trees$species[2] <- 9999
  stand <- grove_stand(trees)
  expect_match(stand$stand$message, "code 9999", fixed = TRUE)
  expect_false(identical(stand$summary, grove_stand(sample_trees())$summary))
})

test_that("summary only gives no result rows and the same summary", {
  all <- grove_stand(sample_trees(), sample_repro(), stand = "s1", attributes = list(owner = "State", block = 12))
  summary <- grove_stand(sample_trees(), sample_repro(), stand = "s1", results = "summary")
  expect_equal(nrow(summary$result), 0)
  expect_identical(summary$summary, all$summary)
  expect_identical(as.character(unique(all$result$stand)), "s1")
  expect_identical(all$attribute[c("stand", "name", "value")],
                   data.frame(stand = "s1", name = c("owner", "block"), value = c("State", "12")))
})
