# Rhode Island's oak/hickory forest land after a harvest: the year-21 stocking of stump sprouts
# and advanced reproduction together, and its oak part, as area-weighted means over the forest
# land of the most recent evaluation, with sampling errors.
#
# GROVe runs every forested oak/hickory condition (FORTYPCD 501-520) of rFIA's Rhode Island
# subset; rFIA's customPSE() expands the conditions' values by the FIA design (post-stratified,
# temporally indifferent) to the state's oak/hickory forest land.
library(grove)
library(rFIA)

data(fiaRI)
db <- clipFIA(fiaRI, mostRecent = TRUE)

stands <- grove_fia(db, forest_types = 501:520, default_site_index = 60, results = "summary")
failed <- stands$stand$status != "ok"
if (any(failed)) stop("stands that did not run: ", paste(stands$stand$stand[failed], collapse = ", "))

# Each condition's year-21 combined stocking (percent) and its oak part: stands$condition holds
# every stand's summary wide by year and origin, keyed by PLT_CN (of rFIA's type) and CONDID,
# as rFIA keys its conditions. (A stand without stocking has no oak share: its oak stocking
# is 0.)
year21 <- stands$condition
year21$oak_stocking <- ifelse(year21$y21_combined_stocking_percent == 0, 0,
                              year21$y21_combined_stocking_percent *
                                year21$y21_combined_oak_share_percent / 100)

# rFIA's list of forested conditions (PROP_FOREST: the share of the plot each covers). A
# condition outside oak/hickory adds 0 to the numerators and to the denominator.
conditions <- area(db, grpBy = FORTYPCD, condList = TRUE)
key <- function(table) paste(table$PLT_CN, table$CONDID)
year21$key <- key(year21)
conditions$key <- key(conditions)
grove_row <- match(conditions$key, year21$key)
oak_hickory <- conditions$FORTYPCD %in% 501:520
if (any(is.na(grove_row[oak_hickory]))) stop("an oak/hickory condition has no year-21 stand")
conditions$OAK_HICKORY <- ifelse(oak_hickory, conditions$PROP_FOREST, 0)
conditions$STOCKING <- ifelse(oak_hickory,
                              year21$y21_combined_stocking_percent[grove_row] * conditions$PROP_FOREST, 0)
conditions$OAK_STOCKING <- ifelse(oak_hickory, year21$oak_stocking[grove_row] * conditions$PROP_FOREST, 0)

estimate <- customPSE(db, x = conditions, xVars = c(STOCKING, OAK_STOCKING),
                      y = conditions, yVars = OAK_HICKORY)
print(as.data.frame(estimate))
