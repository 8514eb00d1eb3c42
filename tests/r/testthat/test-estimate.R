# The population estimates of a FIA run against rFIA, a peer that no one here wrote: the
# domain's area against rFIA's area() over the same area domain, and every per-acre estimate
# with its sampling error against rFIA's customPSE() on GROVe's own per-condition values over
# the same evaluation; and R's estimates against grove-batch's, bit for bit.
skip_if_not_installed("rFIA")

ri_folder <- source_dir("examples", "fia_ri")
ri_all <- suppressWarnings(rFIA::readFIA(ri_folder))
ri_recent <- rFIA::clipFIA(ri_all, mostRecent = TRUE)
oak_hickory <- 501:520
ri_domain <- ri_recent
ri_domain$COND$OAK_HICKORY <- ri_domain$COND$FORTYPCD %in% oak_hickory

# rFIA's forested conditions of the evaluation, with their share of the plot (PROP_FOREST),
# the plot's county and the condition's owner group.
conditions <- rFIA::area(ri_recent, grpBy = c(FORTYPCD, OWNGRPCD), condList = TRUE)
conditions$COUNTYCD <- ri_recent$PLOT$COUNTYCD[match(conditions$PLT_CN, ri_recent$PLOT$CN)]
conditions$key <- paste(format(conditions$PLT_CN, scientific = FALSE, trim = TRUE), conditions$CONDID)
in_domain <- conditions$FORTYPCD %in% oak_hickory

# GROVe's value of `variable` at `year` and `origin` for each condition (0 where a stand has
# none, as the estimates take it).
grove_values <- function(tables, variable, year, origin) {
  rows <- tables$summary[tables$summary$year == year & tables$summary$origin == origin, ]
  key_of <- function(name) {
    attribute <- tables$attribute[tables$attribute$name == name, ]
    attribute$value[match(rows$stand, attribute$stand)]
  }
  value <- if (variable == "oak_stocking_percent") {
    ifelse(rows$stocking_percent > 0 & !is.na(rows$oak_share_percent),
           rows$stocking_percent * rows$oak_share_percent / 100, 0)
  } else {
    rows[[variable]]
  }
  value[is.na(value)] <- 0
  found <- match(conditions$key, paste(key_of("PLT_CN"), key_of("CONDID")))
  ifelse(is.na(found), 0, value[found])
}

relative <- function(actual, expected) abs(actual - expected) / pmax(abs(expected), 1e-300)

peer_cases <- list(
  list(name = "the whole domain", by = NULL),
  list(name = "by county", by = "COUNTYCD"),
  list(name = "by owner group", by = "OWNGRPCD"))

tables_by <- list()
for (case in peer_cases) {
  test_that(paste("area and per-acre estimates equal rFIA's:", case$name), {
    tables <- grove_fia(ri_all, forest_types = oak_hickory, default_site_index = 60,
                        results = "summary", estimate_by = case$by)
    tables_by[[case$name]] <<- tables
    estimate <- tables$estimate
    domain <- if (is.null(case$by)) "" else case$by
    ours <- estimate[estimate$domain == domain, ]
    group <- if (is.null(case$by)) rep("", nrow(conditions)) else as.character(conditions[[case$by]])
    conditions$GROUP <- group

    # The area: rFIA's area() of the same area domain.
    # (As a group of area(): areaDomain needs COND columns the example tables leave out.)
    area <- if (is.null(case$by)) {
      rFIA::area(ri_domain, grpBy = OAK_HICKORY, totals = TRUE)
    } else {
      rFIA::area(ri_domain, grpBy = c(OAK_HICKORY, !!rlang::sym(case$by)), totals = TRUE)
    }
    area <- area[area$OAK_HICKORY, ]
    area_groups <- if (is.null(case$by)) rep("", nrow(area)) else as.character(area[[case$by]])
    ours_area <- ours[ours$variable == "area_acres", ]
    peer_area <- match(ours_area$domain_value, area_groups)
    expect_false(anyNA(peer_area))
    expect_gt(length(peer_area), if (is.null(case$by)) 0 else 1)
    expect_lt(max(relative(ours_area$estimate, area$AREA_TOTAL[peer_area])), 1e-9)
    expect_lt(max(relative(ours_area$se_percent, area$AREA_TOTAL_SE[peer_area])), 1e-9)

    # Every per-acre estimate: customPSE() on GROVe's per-condition values.
    per_acre <- ours[!is.na(ours$year), ]
    names_of <- paste0("V", seq_len(nrow(per_acre)))
    for (i in seq_len(nrow(per_acre))) {
      values <- grove_values(tables, per_acre$variable[[i]], per_acre$year[[i]], per_acre$origin[[i]])
      conditions[[names_of[[i]]]] <- ifelse(in_domain, values * conditions$PROP_FOREST, 0)
    }
    conditions$DOMAIN_AREA <- ifelse(in_domain, conditions$PROP_FOREST, 0)
    peer <- if (is.null(case$by)) {
      rlang::inject(rFIA::customPSE(ri_recent, x = conditions, xVars = c(!!!rlang::syms(names_of)),
                                    y = conditions, yVars = DOMAIN_AREA))
    } else {
      rlang::inject(rFIA::customPSE(ri_recent, x = conditions, xVars = c(!!!rlang::syms(names_of)),
                                    xGrpBy = GROUP, y = conditions, yVars = DOMAIN_AREA,
                                    yGrpBy = GROUP))
    }
    peer <- as.data.frame(peer)
    peer_group <- if (is.null(case$by)) rep("", nrow(peer)) else as.character(peer$GROUP)
    for (i in seq_len(nrow(per_acre))) {
      row <- match(per_acre$domain_value[[i]], peer_group)
      label <- paste(case$name, per_acre$domain_value[[i]], per_acre$variable[[i]],
                     per_acre$year[[i]], per_acre$origin[[i]])
      expect_false(is.na(row), label = label)
      expected <- peer[[paste0(names_of[[i]], "_RATIO")]][[row]]
      expect_lt(relative(per_acre$estimate[[i]], expected), 1e-9, label = label)
      # A ratio that is the same on every plot (an oak share of 100) has no sampling error:
      # there both are 0 but for rounding.
      error <- peer[[paste0(names_of[[i]], "_RATIO_SE")]][[row]]
      if (expected == 0) next
      if (error < 1e-6) expect_lt(per_acre$se_percent[[i]], 1e-6, label = paste(label, "sampling error"))
      else expect_lt(relative(per_acre$se_percent[[i]], error), 1e-9, label = paste(label, "sampling error"))
    }
  })
}

test_that("R's estimates are grove-batch's, bit for bit", {
  database <- batch_database("estimate", c("--fia", ri_folder, "--forest-types", "501-520",
                                           "--default-site-index", "60", "--estimate-by",
                                           "COUNTYCD", "--oak-goal", "10"))
  expected <- read_table(database, "estimate")
  actual <- grove_estimate(ri_all, forest_types = oak_hickory, default_site_index = 60,
                           estimate_by = "COUNTYCD", oak_goal = 10)
  expect_identical(names(actual), names(expected))
  expect_gt(nrow(actual), 100)
  expect_identical(sorted(actual), sorted(expected))
})
