attribute_of <- function(run, stand, name) {
  run$attribute$value[run$attribute$stand == stand & run$attribute$name == name]
}

test_that("control numbers past 2^53 come back with every digit", {
  run <- grove_fia(sample_fia(), default_age = 60)
  expect_identical(run$stand$stand, c("44-3-52-2016-1", "44-3-52-2016-2"))
  expect_identical(attribute_of(run, "44-3-52-2016-1", "PLT_CN"), "1234567890123456789")
  expect_identical(attribute_of(run, "44-3-52-2016-2", "COND_CN"), "1234567890123456793")
})

test_that("integer64 keys give what text keys give", {
  skip_if_not_installed("bit64")
  as_text <- grove_fia(sample_fia(), default_age = 60)
  as_integer64 <- grove_fia(sample_fia(key = bit64::as.integer64), default_age = 60)
  for (table in c("result", "summary", "stand", "attribute", "warning"))
    expect_identical(as_integer64[[table]], as_text[[table]], label = table)
})

test_that("keys held as doubles below 2^53 give what text keys give", {
  as_text <- do.call(sample_fia, small_keys)
  as_double <- do.call(sample_fia, c(small_keys, key = as.numeric))
  expect_true(is.double(as_double$TREE$PLT_CN))
  for (table in c("result", "summary", "stand", "attribute"))
    expect_identical(grove_fia(as_double, default_age = 60)[[table]],
                     grove_fia(as_text, default_age = 60)[[table]], label = table)
  expect_identical(attribute_of(grove_fia(as_double, default_age = 60), "44-3-52-2016-1", "PLT_CN"),
                   small_keys$plot_cn)
})

test_that("a key held as a double past 2^53 is refused, naming table, row and column", {
  db <- sample_fia()
  db$COND$PLT_CN <- as.numeric(db$COND$PLT_CN)
  expect_error(grove_fia(db), "COND row 1, column PLT_CN: 1234567890123456768 is past 2^53", fixed = TRUE)
})

selections <- list(
  list(options = list(), stands = c("44-3-52-2016-1", "44-3-52-2016-2")),
  list(options = list(forest_types = 501:520), stands = "44-3-52-2016-1"),
  list(options = list(forest_types = "160-170,501"), stands = "44-3-52-2016-2"),
  list(options = list(forest_types = c(167, 503)), stands = c("44-3-52-2016-1", "44-3-52-2016-2")),
  list(options = list(years = c(2014, 2018), states = 44, counties = 3),
       stands = c("44-3-52-2016-1", "44-3-52-2016-2")),
  list(options = list(years = "2016-2016", counties = c(1, 3)), stands = c("44-3-52-2016-1", "44-3-52-2016-2")))

test_that("the options choose the conditions as grove-batch --fia does", {
  for (case in selections) {
    run <- do.call(grove_fia, c(list(sample_fia(), default_age = 60), case$options))
    expect_identical(run$stand$stand, case$stands, label = deparse(case$options))
  }
})

test_that("a condition without a stand age fails alone, or takes the default with a note", {
  without <- grove_fia(sample_fia())
  expect_identical(without$stand$status, c("ok", "error"))
  expect_match(without$stand$message[[2]], "STDAGE", fixed = TRUE)
  expect_false("44-3-52-2016-2" %in% without$summary$stand)
  with <- grove_fia(sample_fia(), default_age = 55)
  expect_identical(with$stand$status, c("ok", "ok"))
  expect_match(with$stand$message[[2]], "55", fixed = TRUE)
  expect_identical(with$run$default_age, 55L)
})

test_that("the oak height values and the seedling size change the reproduction", {
  base <- grove_fia(sample_fia(), default_age = 60, forest_types = 503)
  taller <- grove_fia(sample_fia(), default_age = 60, forest_types = 503, repro_y = 14, seedling_x = 0.8)
  repro21 <- function(run) subset(run$summary, year == 21 & origin == "repro")$stems_per_acre
  expect_false(identical(repro21(base), repro21(taller)))
  expect_identical(taller$run$repro_y, 14)
  expect_identical(taller$run$seedling_x, 0.8)
})

test_that("tables that do not join stop the run, naming table, row and column", {
  db <- sample_fia()
  db$TREE$PLT_CN[[3]] <- "42"
  expect_error(grove_fia(db), "TREE row 3, column PLT_CN: no plot in PLOT with this CN", fixed = TRUE)
  expect_error(grove_fia(db[c("PLOT", "COND", "TREE")]), "db has no SEEDLING table", fixed = TRUE)
  db <- sample_fia()
  db$TREE$DIA <- NULL
  expect_error(grove_fia(db), "TREE: no column DIA", fixed = TRUE)
})

test_that("wrong options are refused before anything runs", {
  wrong <- list(list(forest_types = "501-"), list(forest_types = "520-501"), list(years = c(2018, 2014)),
                list(whole_plot = NA), list(default_age = 60.5), list(jobs = "all"))
  for (options in wrong)
    expect_error(do.call(grove_fia, c(list(sample_fia()), options)), label = deparse(options))
})

test_that("summary only gives the same summary with no result rows, on any number of threads", {
  all <- grove_fia(sample_fia(), default_age = 60, jobs = 1)
  summary <- grove_fia(sample_fia(), default_age = 60, results = "summary", jobs = 4)
  expect_equal(nrow(summary$result), 0)
  expect_gt(nrow(all$result), 0)
  expect_identical(summary$summary, all$summary)
})

test_that("the condition table is keyed as rFIA keys conditions and holds the summary wide", {
  keys <- list(text = identity, double = as.numeric)
  if (requireNamespace("bit64", quietly = TRUE)) keys$integer64 <- bit64::as.integer64
  for (type in names(keys)) {
    tables <- do.call(sample_fia, c(small_keys, key = keys[[type]]))
    run <- grove_fia(tables, default_age = 60)
    condition <- run$condition
    # The PLOT table's CN type, so that merge(..., by = c("PLT_CN", "CONDID")) joins.
    expect_identical(class(condition$PLT_CN), class(tables$COND$PLT_CN), label = type)
    expect_identical(condition$CONDID, 1:2, label = type)
    expect_identical(as.character(condition$PLT_CN), rep(small_keys$plot_cn, 2), label = type)
    expect_identical(condition$stand, run$stand$stand)
  }
  # Every summary value, in its column by year and origin.
  summary <- run$summary
  for (i in seq_len(nrow(summary))) {
    row <- summary[i, ]
    at <- match(row$stand, condition$stand)
    columns <- if (row$year == 5) "stems_per_acre" else
      c("stems_per_acre", "basal_area_per_acre", "stocking_percent", "oak_share_percent")
    for (column in columns)
      expect_identical(condition[[sprintf("y%d_%s_%s", row$year, row$origin, column)]][[at]],
                       row[[column]])
  }
  expect_false("y5_sprout_stocking_percent" %in% names(condition))
  expect_true("y21_combined_stocking_percent" %in% names(condition))
})

test_that("dense tables hold every row and class, zeros included, and the sparse cells", {
  run <- grove_fia(do.call(sample_fia, small_keys), default_age = 60,
                   cells = list(year = 21, origin = "combined", grouping = "spp"))
  dense <- grove_fia(do.call(sample_fia, small_keys), default_age = 60,
                     cells = list(year = 21, origin = "combined", grouping = "spp"), dense = TRUE)$result
  sparse <- run$result
  key <- c("stand", "metric", "row_number", "class_number")
  at <- match(do.call(paste, sparse[key]), do.call(paste, dense[key]))
  expect_false(anyNA(at))
  expect_identical(dense$value[at], sparse$value)
  expect_true(all(dense$value[-at] == 0))
  tables <- split(dense, list(dense$stand, dense$metric), drop = TRUE)
  for (table in tables)
    expect_identical(nrow(table), length(unique(table$row_number)) * length(unique(table$class_number)))
  # A table's total is the sum of its member cells, in either form.
  members <- function(r) r[r$is_total_row == 0 & r$is_total_class == 0 & r$metric == "stk", ]
  total <- function(r) r$value[r$is_total_row == 1 & r$is_total_class == 1 & r$metric == "stk"]
  first <- function(r) r[r$stand == r$stand[[1]], ]
  expect_equal(sum(members(first(dense))$value), total(first(dense)))
  expect_equal(sum(members(first(sparse))$value), total(first(sparse)))
})

test_that("a list option that does not read is refused with grove-batch's words, naming the argument", {
  cases <- list(
    list(list(forest_types = "abc"), "forest_types 'abc' is not a list of forest type codes such as 501-520,401"),
    list(list(forest_types = "520-501"), "forest_types '520-501' is not a list of forest type codes such as 501-520,401"),
    list(list(states = "RI"), "states 'RI' is not a list of codes such as 44 or 9,44"),
    list(list(counties = 1.5), "counties '1.5' is not a list of codes such as 9 or 1,3,9"))
  for (case in cases)
    expect_error(do.call(grove_fia, c(list(sample_fia()), case[[1]])), case[[2]], fixed = TRUE,
                 label = deparse(case[[1]]))
})
