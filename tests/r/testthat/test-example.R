# The worked example of the package: rFIA's Rhode Island subset through grove_fia(), then
# rFIA's customPSE() for the area-weighted year-21 stocking of the oak/hickory forest land.
example <- new.env()
utils::capture.output(sys.source(source_dir("r", "inst", "examples", "fia_ri_oak_stocking.R"), envir = example))

test_that("the oak/hickory forest land of the estimate is rFIA's own area estimate of it", {
  areas <- rFIA::area(example$db, grpBy = FORTYPCD)
  expect_equal(example$estimate$OAK_HICKORY_TOTAL, sum(areas$AREA_TOTAL[areas$FORTYPCD %in% 501:520]),
               tolerance = 1e-12)
})

test_that("the stocking means lie within the stands' values and carry sampling errors", {
  stands <- example$conditions[example$oak_hickory, ]
  stocking <- stands$STOCKING / stands$PROP_FOREST
  estimate <- example$estimate
  expect_identical(nrow(estimate), 1L)
  expect_equal(estimate$YEAR, max(example$db$PLOT$INVYR))
  expect_gt(estimate$STOCKING_RATIO, min(stocking))
  expect_lt(estimate$STOCKING_RATIO, max(stocking))
  expect_gte(estimate$OAK_STOCKING_RATIO, 0)
  expect_lte(estimate$OAK_STOCKING_RATIO, estimate$STOCKING_RATIO)
  for (error in c("STOCKING_RATIO_SE", "OAK_STOCKING_RATIO_SE"))
    expect_true(is.finite(estimate[[error]]) && estimate[[error]] > 0, label = error)
})

test_that("each oak/hickory condition is joined to the GROVe stand of its own plot visit", {
  stands <- example$conditions[example$oak_hickory, ]
  expect_gt(nrow(stands), 50)
  plot <- example$db$PLOT[match(stands$PLT_CN, example$db$PLOT$CN), ]
  ids <- paste(plot$STATECD, plot$COUNTYCD, plot$PLOT, plot$INVYR, stands$CONDID, sep = "-")
  expect_identical(example$year21$stand[match(stands$key, example$year21$key)], ids)
})
