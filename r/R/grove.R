# Runs of the GROVe regeneration model from R: each gives back the stand database's tables
# (result, summary, stand, warning, attribute, run, unit) as data frames, with the columns and
# the values that grove-batch writes into its database.

results_wanted <- function(results) {
  results <- match.arg(results, c("all", "summary"))
  results == "all"
}

# list(year = 21, origin = c("sprout", "combined"), metric =, grouping =): the result rows kept;
# `dense`: the kept tables with every cell, zeros too.
cell_filter <- function(cells, dense = FALSE) {
  dense <- single_flag(dense, "dense")
  if (is.null(cells)) return(if (dense) list(dense = TRUE) else list())
  known <- c("year", "origin", "metric", "grouping")
  if (!is.list(cells) || is.null(names(cells)) || any(!names(cells) %in% known))
    stop("cells must be a list with names among year, origin, metric, grouping", call. = FALSE)
  filter <- list()
  if (!is.null(cells$year)) filter$year <- whole_numbers(cells$year, "cells$year")
  for (name in setdiff(intersect(names(cells), known), "year")) {
    words <- cells[[name]]
    if (!is.character(words) || anyNA(words))
      stop("cells$", name, " must be text, such as \"", switch(name, origin = "combined",
           metric = "stk", grouping = "oak"), "\"", call. = FALSE)
    filter[[name]] <- words
  }
  if (dense) filter$dense <- TRUE
  filter
}

database_file <- function(database) {
  if (is.null(database)) return(NULL)
  path.expand(single_text(database, "database"))
}

grove_stand <- function(trees = NULL, repro = NULL, stand = "stand", attributes = NULL,
                        results = c("all", "summary"), cells = NULL, dense = FALSE) {
  if (is.null(trees) && is.null(repro)) stop("give trees, repro or both")
  if (!is.null(trees) && !is.data.frame(trees)) stop("trees is not a data frame")
  if (!is.null(repro) && !is.data.frame(repro)) stop("repro is not a data frame")
  stand <- single_text(stand, "stand")
  attributes <- attribute_values(attributes)
  tables <- .Call(grove_run_stand, trees, repro, stand, attributes, results_wanted(results),
                  cell_filter(cells, dense))
  stop_on_failure(tables)
}

grove_read <- function(trees_file = NULL, repro_file = NULL, stand = "stand", attributes = NULL,
                       results = c("all", "summary"), cells = NULL, dense = FALSE) {
  if (is.null(trees_file) && is.null(repro_file)) stop("give trees_file, repro_file or both")
  tables <- .Call(grove_run_files, single_text(stand, "stand"),
                  file_name(trees_file, "trees_file"), file_name(repro_file, "repro_file"),
                  attribute_values(attributes), results_wanted(results),
                  cell_filter(cells, dense))
  stop_on_failure(tables)
}

grove_fia <- function(db, forest_types = NULL, whole_plot = FALSE, years = NULL,
                      states = NULL, counties = NULL, default_age = NULL,
                      default_site_index = NULL, seedling_x = 0.3, repro_k = 1, repro_l = 3,
                      repro_y = 10, results = c("all", "summary"), cells = NULL,
                      database = NULL, append = FALSE, label = NULL, jobs = 0,
                      evalid = NULL, estimate_by = NULL, oak_goal = NULL, dense = FALSE) {
  if (!is.list(db)) stop("db is not a list of FIA tables (as readFIA() gives)")
  tables <- lapply(c("PLOT", "COND", "TREE", "SEEDLING"), function(name) {
    table <- db[[name]]
    if (is.null(table)) stop("db has no ", name, " table")
    if (!is.data.frame(table)) stop("db$", name, " is not a data frame")
    check_exact_keys(table, name)
    table
  })
  options <- list(
    states = whole_numbers(states, "states"),
    counties = whole_numbers(counties, "counties"),
    years = year_range(years),
    forest_types = code_ranges(forest_types, "forest_types"),
    whole_plot = single_flag(whole_plot, "whole_plot"),
    default_age = number_option(default_age),
    default_site_index = number_option(default_site_index),
    seedling_x = number_option(seedling_x),
    repro_k = number_option(repro_k),
    repro_l = number_option(repro_l),
    repro_y = number_option(repro_y),
    evalid = if (is.null(evalid)) NULL else as.numeric(whole_evalids(evalid)),
    estimate_by = if (is.null(estimate_by)) NULL else toupper(as.character(estimate_by)),
    oak_goal = if (is.null(oak_goal)) NULL else single_number(oak_goal, "oak_goal"))
  # The design's tables, when db has them: the run estimates its domain's population.
  design <- Filter(Negate(is.null), lapply(design_tables, function(name) db[[name]]))
  names(design) <- design_tables[vapply(design_tables, function(name) !is.null(db[[name]]), TRUE)]
  stands <- .Call(grove_run_fia, tables[[1]], tables[[2]], tables[[3]], tables[[4]], design,
                  options, results_wanted(results), single_whole(jobs, "jobs"),
                  cell_filter(cells, dense), database_file(database),
                  single_flag(append, "append"),
                  if (is.null(label)) "" else single_text(label, "label"))
  stands$condition <- condition_table(stands, db$PLOT$CN)
  stands
}

# One row per FIA stand, ready to join to rFIA's conditions (area(..., condList = TRUE),
# customPSE()): the condition's PLT_CN, of the type the given PLOT table's CN has, and CONDID,
# then the stand's summary wide by year and origin, named as the stand map names them
# (y21_combined_stocking_percent, ...; year 5 has its stems only).
condition_table <- function(tables, key_like) {
  stands <- tables$stand
  attributes <- tables$attribute
  value_of <- function(name) {
    rows <- attributes[attributes$name == name, ]
    rows$value[match(stands$stand, rows$stand)]
  }
  plot_cn <- value_of("PLT_CN")
  condition <- data.frame(stand = stands$stand, PLT_CN = key_of_type(plot_cn, key_like),
                          CONDID = as.integer(value_of("CONDID")), status = stands$status)
  summary <- tables$summary
  summary$origin <- as.character(summary$origin)
  groups <- unique(summary[c("year", "origin")])
  for (i in seq_len(nrow(groups))) {
    year <- groups$year[[i]]
    origin <- groups$origin[[i]]
    rows <- summary[summary$year == year & summary$origin == origin, ]
    at <- match(condition$stand, rows$stand)
    columns <- if (year == 5) "stems_per_acre" else
      c("stems_per_acre", "basal_area_per_acre", "stocking_percent", "oak_share_percent")
    for (column in columns)
      condition[[sprintf("y%d_%s_%s", year, origin, column)]] <- rows[[column]][at]
  }
  overstory <- summary[summary$year == 0, ]
  condition$basal_area_left_out_percent <-
    overstory$basal_area_left_out_percent[match(condition$stand, overstory$stand)]
  condition
}

# Decimal digits as the type of `like`: doubles (exact below 2^53, which the input was),
# integer64, integers or text.
key_of_type <- function(digits, like) {
  if (inherits(like, "integer64")) return(bit64::as.integer64(digits))
  if (is.double(like)) return(as.double(digits))
  if (is.integer(like)) return(as.integer(digits))
  digits
}

design_tables <- c("POP_EVAL", "POP_EVAL_TYP", "POP_ESTN_UNIT", "POP_STRATUM",
                   "POP_PLOT_STRATUM_ASSGN", "PLOTGEOM")

whole_evalids <- function(values) {
  if (!is.numeric(values) || any(!is.finite(values)) || any(values != trunc(values)) ||
      any(values < 0))
    stop("evalid must be whole numbers such as 441801")
  values
}

single_number <- function(value, name) {
  if (!is.numeric(value) || length(value) != 1 || !is.finite(value))
    stop(name, " must be one number")
  as.numeric(value)
}

# The population estimates of grove_fia(db, ...): the table estimate of
# grove-batch --fia DIR --database FILE, from the summaries only.
grove_estimate <- function(db, ...) {
  arguments <- list(...)
  if (is.null(arguments$results)) arguments$results <- "summary"
  do.call(grove_fia, c(list(db), arguments))$estimate
}

# A single stand that could not run is an error with its message, as grove-batch stops on it.
stop_on_failure <- function(tables) {
  failed <- tables$stand$status == "error"
  if (any(failed)) stop(tables$stand$message[failed][[1]], call. = FALSE)
  tables
}

# FIA control numbers (CN, PLT_CN) exceed 2^53, past which a double no longer holds every
# whole number: such a key may already have lost its last digits.
check_exact_keys <- function(table, name) {
  for (column in intersect(c("CN", "PLT_CN"), names(table))) {
    values <- table[[column]]
    if (!is.double(values) || inherits(values, "integer64")) next
    inexact <- which(!is.na(values) & abs(values) >= 2^53)
    if (length(inexact) > 0)
      stop(sprintf(paste0("%s row %d, column %s: %s is past 2^53, where a double drops digits: ",
                          "read the key columns as character or integer64 ",
                          "(e.g. readFIA(..., colClasses = list(character = c(\"CN\", \"PLT_CN\"))))"),
                   name, inexact[[1]], column, format(values[[inexact[[1]]]], digits = 17)),
           call. = FALSE)
  }
}

single_text <- function(value, name) {
  if (!is.character(value) || length(value) != 1 || is.na(value) || !nzchar(value))
    stop(name, " must be one text that is not empty")
  value
}

file_name <- function(value, name) {
  if (is.null(value)) return("")
  path.expand(single_text(value, name))
}

attribute_values <- function(attributes) {
  if (is.null(attributes)) return(character())
  values <- vapply(attributes, function(value) {
    if (length(value) != 1) stop("every attribute must be one value")
    as.character(value)
  }, character(1))
  if (is.null(names(attributes)) || any(!nzchar(names(attributes))))
    stop("every attribute must have a name")
  names(values) <- names(attributes)
  values
}

# An option that takes a number, as the engine takes it: one number as it is, anything else as
# its text, which the engine takes or refuses as grove-batch does the same word.
number_option <- function(value) {
  if (is.null(value)) return(NULL)
  if (is.numeric(value) && length(value) == 1 && !is.na(value) && !inherits(value, "integer64"))
    return(as.double(value))
  paste(format(value), collapse = ",")
}

# The FIA options as grove-batch declares them: name, flag, default, rule and meaning.
fia_options <- function() .Call(grove_fia_options)

single_flag <- function(value, name) {
  if (!is.logical(value) || length(value) != 1 || is.na(value)) stop(name, " must be TRUE or FALSE")
  value
}

is_whole <- function(values) {
  is.numeric(values) && all(is.finite(values)) && all(values == trunc(values)) &&
    all(abs(values) <= .Machine$integer.max)
}

single_whole <- function(value, name) {
  if (length(value) != 1 || !is_whole(value)) stop(name, " must be one whole number")
  as.integer(value)
}

whole_numbers <- function(values, name) {
  if (is.null(values)) return(integer())
  if (!is_whole(values)) {
    if (name %in% fia_options()$name) stop(refused(name, values), call. = FALSE)
    stop(name, " must be whole numbers")
  }
  as.integer(values)
}

# grove-batch's message for a value its option does not take, the option named as here.
refused <- function(name, value) {
  options <- fia_options()
  sprintf("%s '%s' is not %s", name, paste(value, collapse = ","), options$rule[options$name == name])
}

# "501-520,401" or c(501:520, 401): a flat vector of from, to pairs.
code_ranges <- function(values, name) {
  if (is.null(values)) return(integer())
  if (is.character(values)) {
    parts <- trimws(unlist(strsplit(values, ",", fixed = TRUE)))
    ranges <- lapply(parts, function(part) {
      if (!grepl("^[0-9]+(-[0-9]+)?$", part)) stop(refused(name, values), call. = FALSE)
      ends <- as.numeric(strsplit(part, "-", fixed = TRUE)[[1]])
      if (!is_whole(ends) || ends[[1]] > ends[[length(ends)]])
        stop(refused(name, values), call. = FALSE)
      c(ends[[1]], ends[[length(ends)]])
    })
    return(as.integer(unlist(ranges)))
  }
  codes <- sort(unique(whole_numbers(values, name)))
  if (length(codes) == 0) stop(name, " holds no code")
  starts <- codes[c(TRUE, diff(codes) != 1)]
  ends <- codes[c(diff(codes) != 1, TRUE)]
  as.integer(rbind(starts, ends))
}

# 2014, c(2014, 2018) or "2014-2018".
year_range <- function(years) {
  if (is.null(years)) return(integer())
  if (is.character(years)) {
    range <- code_ranges(years, "years")
    if (length(range) != 2) stop("years must be one range such as 2014-2018")
    return(range)
  }
  years <- whole_numbers(years, "years")
  if (!(length(years) %in% 1:2) || years[[1]] > years[[length(years)]])
    stop("years must be one year or a first and a last year")
  c(years[[1]], years[[length(years)]])
}
