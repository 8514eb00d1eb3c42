#!/usr/bin/env Rscript
# Writes the outlines of Missouri, its neighbouring states and the states around them as plain lon/lat text rings, for
# scripts/make_pictures.py. Run by hand once (needs r-cran-rnaturalearthdata and r-cran-sp);
# the text file it writes is committed, so that neither the build nor the picture script need R.
# Source: Natural Earth 1:50m admin-1 states (public domain, CC0).
# Usage: Rscript scripts/export_map_data.R [output-file]
suppressMessages(library(sp))
args <- commandArgs(trailingOnly = TRUE)
out_file <- if (length(args) > 0) args[1] else "assets/map/states.txt"
states <- rnaturalearthdata::states50
# Missouri and its eight neighbours, then the states that only fill the corners of the map.
wanted <- c("Missouri", "Iowa", "Illinois", "Kentucky", "Tennessee", "Arkansas",
            "Oklahoma", "Kansas", "Nebraska",
            "Texas", "Louisiana", "Mississippi", "Alabama", "Indiana", "Wisconsin",
            "Colorado", "South Dakota", "Minnesota")
out <- file(out_file, "w")
writeLines(c("# Natural Earth 1:50m admin-1 states (public domain), exported by",
             "# scripts/export_map_data.R. One 'state NAME' line, then per ring a 'ring' line and",
             "# its points as 'longitude latitude' in degrees."), out)
for (name in wanted) {
  shape <- states[states$name == name & states$iso_a2 == "US" & !is.na(states$iso_a2), ]
  writeLines(paste("state", name), out)
  for (polygons in shape@polygons) {
    for (ring in polygons@Polygons) {
      if (ring@hole) next
      xy <- ring@coords
      # Points far outside the map's window only shape what is never drawn: keep one in eight,
      # and no ring that lies wholly outside.
      near <- xy[, 1] > -100 & xy[, 1] < -84.5 & xy[, 2] > 32 & xy[, 2] < 43.6
      if (!any(near)) next
      k <- length(near)
      keep <- near | c(near[-1], FALSE) | c(FALSE, near[-k]) | (seq_len(k) %% 8 == 1)
      xy <- xy[keep, , drop = FALSE]
      writeLines("ring", out)
      writeLines(sprintf("%.3f %.3f", xy[, 1], xy[, 2]), out)
    }
  }
}
close(out)
