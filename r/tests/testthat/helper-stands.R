# A small stand of both inventories, in the columns of the two files.
sample_trees <- function() {
  data.frame(tree = 1:8, stand_age = 75, site_index = 65, plot = rep(1:2, each = 4),
             plot_size = 0.1, species = c(802, 833, 837, 806, 833, 316, 802, 541),
             dbh = c(20.8, 9.5, 12.1, 10.4, 14.0, 6.3, 17.2, 8.8))
}

sample_repro <- function() {
  data.frame(line = 1:6, stand_k = 1, stand_l = 3, plot = rep(1:2, each = 3),
             plot_size = 0.01, stem_k = c(-1, 3, -1, 3, 1, -1), stem_l = c(-1, 1, -1, 3, 3, -1),
             species = c(931, 316, 802, 833, 837, 802), x = c(0.3, 0.5, 1.0, 1.1, 0.3, 2.0),
             y = 10)
}

# The records as an inventory file: a header line, then one record a line.
write_inventory <- function(records, path) {
  utils::write.table(records, path, quote = FALSE, row.names = FALSE, col.names = toupper(names(records)))
  path
}

# One plot visit with two forested conditions and a nonforest one. The default control
# numbers have 19 digits, past 2^53 as FIA's are; `key` turns their text into the column
# type under test.
sample_fia <- function(plot_cn = "1234567890123456789",
                       cond_cns = c("1234567890123456791", "1234567890123456793",
                                    "1234567890123456795"),
                       key = identity) {
  list(
    PLOT = data.frame(CN = key(plot_cn), STATECD = 44L, COUNTYCD = 3L, PLOT = 52L, INVYR = 2016L,
                      LAT = 41.69, LON = -71.68),
    COND = data.frame(CN = key(cond_cns), PLT_CN = key(rep(plot_cn, 3)), CONDID = 1:3,
                      COND_STATUS_CD = c(1L, 1L, 2L), CONDPROP_UNADJ = c(0.75, 0.25, NA),
                      FORTYPCD = c(503L, 167L, NA), OWNGRPCD = 40L, STDAGE = c(70L, NA, NA),
                      SICOND = c(62L, 55L, NA), SIBASE = 50L),
    TREE = data.frame(PLT_CN = key(rep(plot_cn, 6)), CONDID = c(1L, 1L, 1L, 1L, 2L, 2L),
                      SUBP = c(1L, 1L, 2L, 3L, 4L, 4L), TREE = 1:6,
                      STATUSCD = c(1L, 1L, 1L, 2L, 1L, 1L),
                      SPCD = c(833, 802, 316, 833, 110, 802), DIA = c(14.2, 9.8, 1.2, 11.0, 7.7, 12.4),
                      TPA_UNADJ = c(6.018046, 6.018046, 74.965282, 6.018046, 6.018046, 6.018046)),
    SEEDLING = data.frame(PLT_CN = key(rep(plot_cn, 2)), CONDID = 1L, SUBP = 1:2,
                          SPCD = c(833, 802), TREECOUNT_CALC = c(3, 1),
                          TPA_UNADJ = c(224.895846, 74.965282)))
}

# Control numbers below 2^53, which a double holds exactly.
small_keys <- list(plot_cn = "145006141010661",
                   cond_cns = c("251773971489998", "251773972489998", "251773973489998"))
