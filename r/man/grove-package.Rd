\name{grove-package}
\alias{grove-package}
\alias{grove}
\docType{package}
\title{GROVe: regeneration after the harvest of upland oak stands}
\description{
GROVe predicts the trees that regenerate after a complete overstory harvest in an upland oak
stand: the stump sprouts of the cut trees at 5, 10 and 21 years, the advanced reproduction
grown to 10 and 21 years, and both together, as stem density (trees per acre), basal area
(square feet per acre) and percent stocking by size class and by major species, individual
species or species group. This package runs the program's own engine inside R: every value
equals what \code{grove-batch} writes into its stand database, to the last bit.
}
\section{Functions}{
\describe{
  \item{\code{\link{grove_stand}}, \code{grove_read}}{one stand from its two inventories, as
    data frames or as the program's files.}
  \item{\code{\link{grove_fia}}}{one stand per forested condition of forest inventory (FIA)
    tables, such as rFIA's \code{readFIA()} gives; a state at a time, into memory or into a
    stand database (\code{database =}).}
}
Each returns a list of data frames with the stand database's tables: \code{result} (the
long form of every result table), \code{summary}, \code{stand}, \code{warning},
\code{attribute}, \code{run} and \code{unit}.
}
\section{Reading the result}{
A cell that has no row in \code{result} is 0; each table's total row and TOTAL column are
rows too, flagged by \code{is_total_row} and \code{is_total_class}. Sum only the member
cells: \code{subset(result, is_total_row == 0 & is_total_class == 0)}.
\code{cells = list(year = 21, metric = "stk")} keeps only the rows wanted; for a state,
\code{results = "summary"} or \code{database = "state.sqlite"}.
}
\section{The worked example}{
\code{system.file("examples", "fia_ri_oak_stocking.R", package = "grove")} runs rFIA's
Rhode Island subset through \code{grove_fia()} and estimates the year-21 stocking of the
state's oak/hickory forest land with rFIA's \code{customPSE()}, with sampling errors.
}
\keyword{package}
