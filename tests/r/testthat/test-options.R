# grove_fia() takes its options as grove-batch does: the same values refused with the same
# message (the cases are shared with the C++ and Python tests), the same defaults in its
# arguments, and the same defaults recorded by a run without options.
# The keys as text: they are past what a double holds exactly.
ri <- lapply(c(PLOT = "PLOT", COND = "COND", TREE = "TREE", SEEDLING = "SEEDLING"), function(table) {
  file <- source_dir("examples", "fia_ri", paste0("RI_", table, ".csv"))
  keys <- intersect(c("CN", "PLT_CN"), names(utils::read.csv(file, nrows = 1)))
  utils::read.csv(file, colClasses = stats::setNames(rep("character", length(keys)), keys))
})
options <- grove:::fia_options()
cases <- utils::read.delim(source_dir("tests", "data", "fia_option_cases.tsv"),
                           colClasses = "character", check.names = FALSE)

# The value as an R caller gives it: a number where the word is one, else the text.
as_r <- function(word) {
  number <- suppressWarnings(as.numeric(word))
  if (is.na(number)) word else number
}

test_that("a value is refused or taken as grove-batch does", {
  expect_gt(nrow(cases), 0)
  for (i in seq_len(nrow(cases))) {
    case <- cases[i, ]
    arguments <- c(list(ri, forest_types = 503, results = "summary"),
                   stats::setNames(list(as_r(case$value)), case$option))
    label <- paste(case$option, case$value)
    refusal <- case[["refused because it"]]
    if (nzchar(refusal)) {
      expect_error(do.call(grove_fia, arguments),
                   paste0(case$option, " '", case$value, "' ", refusal), fixed = TRUE, label = label)
    } else {
      run <- do.call(grove_fia, arguments)$run
      expect_equal(as.numeric(run[[case$option]]), as.numeric(case$value), label = label)
    }
  }
})

test_that("the arguments hold every option with its default", {
  arguments <- formals(grove_fia)
  for (i in seq_len(nrow(options))) {
    name <- options$name[[i]]
    expect_true(name %in% names(arguments), label = name)
    if (nzchar(options$default[[i]]))
      expect_equal(eval(arguments[[name]]), as.numeric(options$default[[i]]), label = name)
  }
})

test_that("a run without options records the declared defaults", {
  run <- grove_fia(ri, forest_types = 503, results = "summary")$run
  for (name in c("default_age", "default_site_index", "seedling_x", "repro_k", "repro_l", "repro_y")) {
    fallback <- options$default[options$name == name]
    if (nzchar(fallback)) expect_equal(as.numeric(run[[name]]), as.numeric(fallback), label = name)
    else expect_true(is.na(run[[name]]), label = name)
  }
})
