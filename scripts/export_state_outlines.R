#!/usr/bin/env Rscript
# Writes the outlines of every state of the United States as plain lon/lat text rings, for the
# map of a run's stands. Run by hand once (needs r-cran-rnaturalearthdata and r-cran-sp); the
# text file it writes is committed, so that neither the build nor the program need R.
# Source: Natural Earth 1:50m admin-1 states (public domain, CC0).
# Usage: Rscript scripts/export_state_outlines.R [output-file]
suppressMessages(library(sp))
args <- commandArgs(trailingOnly = TRUE)
out_file <- if (length(args) > 0) args[1] else "assets/map/us_states.txt"
states <- rnaturalearthdata::states50
states <- states[!is.na(states$iso_a2) & states$iso_a2 == "US", ]
# The FIPS code of each state (STATECD of the forest inventory tables), by postal abbreviation.
fips <- c(AL = 1, AK = 2, AZ = 4, AR = 5, CA = 6, CO = 8, CT = 9, DE = 10, DC = 11, FL = 12,
          GA = 13, HI = 15, ID = 16, IL = 17, IN = 18, IA = 19, KS = 20, KY = 21, LA = 22,
          ME = 23, MD = 24, MA = 25, MI = 26, MN = 27, MS = 28, MO = 29, MT = 30, NE = 31,
          NV = 32, NH = 33, NJ = 34, NM = 35, NY = 36, NC = 37, ND = 38, OH = 39, OK = 40,
          OR = 41, PA = 42, RI = 44, SC = 45, SD = 46, TN = 47, TX = 48, UT = 49, VT = 50,
          VA = 51, WA = 53, WV = 54, WI = 55, WY = 56)
out <- file(out_file, "w")
writeLines(c("# Natural Earth 1:50m admin-1 states of the United States (public domain), exported",
             "# by scripts/export_state_outlines.R. One 'state FIPS POSTAL NAME' line, then per",
             "# ring a 'ring' line and its points as 'longitude latitude' in degrees."), out)
for (i in order(fips[states$postal])) {
  shape <- states[i, ]
  writeLines(sprintf("state %d %s %s", fips[[shape$postal]], shape$postal, shape$name), out)
  for (polygons in shape@polygons) {
    for (ring in polygons@Polygons) {
      if (ring@hole) next
      writeLines("ring", out)
      writeLines(sprintf("%.3f %.3f", ring@coords[, 1], ring@coords[, 2]), out)
    }
  }
}
close(out)
