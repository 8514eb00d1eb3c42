\name{grove_fia}
\alias{grove_fia}
\title{Run the stands of forest inventory (FIA) tables}
\description{
Makes one stand of every forested condition (COND_STATUS_CD 1) of every plot visit in the
FIA tables PLOT, COND, TREE and SEEDLING, as \code{grove-batch --fia} does with the same
options, and runs them on every core. The stand ids are
\code{STATECD-COUNTYCD-PLOT-INVYR-CONDID}.
}
\usage{
grove_fia(db, forest_types = NULL, whole_plot = FALSE, years = NULL, states = NULL,
          counties = NULL, default_age = NULL, default_site_index = NULL,
          seedling_x = 0.3, repro_k = 1, repro_l = 3, repro_y = 10,
          results = c("all", "summary"), cells = NULL, database = NULL, append = FALSE,
          label = NULL, jobs = 0, evalid = NULL, estimate_by = NULL, oak_goal = NULL,
          dense = FALSE)
}
\arguments{
  \item{db}{a list holding the data frames \code{PLOT}, \code{COND}, \code{TREE} and
    \code{SEEDLING}, such as rFIA's \code{readFIA()} returns. Key columns (\code{CN},
    \code{PLT_CN}) may be numbers, \code{integer64} or character; a double above 2^53 is
    refused, since it may have lost digits.}
  \item{forest_types}{FORTYPCD codes to keep: a vector such as \code{501:520} or a text such
    as \code{"501-520,401"}; \code{NULL}: all.}
  \item{whole_plot}{\code{TRUE}: only conditions that cover the whole plot (CONDPROP_UNADJ 1).}
  \item{years}{INVYR to keep: one year, a first and a last year, or a text such as
    \code{"2014-2018"}; \code{NULL}: all.}
  \item{states, counties}{STATECD and COUNTYCD codes to keep; \code{NULL}: all.}
  \item{default_age, default_site_index}{the stand age (a whole number of years from 1 to
    400) and site index (a whole number of feet from 1 to 150) of a condition without STDAGE
    or SICOND (with a warning); \code{NULL}: such a condition fails.}
  \item{seedling_x}{the size value X of a seedling (under 1 inch dbh): a size above 0 and
    below 1.6.}
  \item{repro_k, repro_l, repro_y}{K, L and Y of the oak height equation for the advanced
    reproduction: K and L codes from 0 to 9, Y a number from 0 to 100.

    Each option is that of \code{grove-batch} of the same name (\code{--seedling-x} for
    \code{seedling_x}), with the same default; a value it would refuse is an error with its
    message, such as \code{seedling_x '5' is not a size above 0 and below 1.6}.}
  \item{results}{\code{"all"}: every cell in \code{result}; \code{"summary"}: no
    \code{result} rows (as \code{--results summary}), for state and region runs.}
  \item{cells}{the \code{result} rows to keep, as in \code{\link{grove_stand}}.}
  \item{database}{a file name: the run is written into this stand database as
    \code{grove-batch --database} writes it (every cell, or only the summary with
    \code{results = "summary"}), built beside it and put in place when the run completes;
    the list returned has every table but \code{result}, which is empty. A state's cells
    (tens of millions) go to the file, never into memory; read them back one year and table
    at a time. \code{NULL}: the tables in memory only.}
  \item{append}{with \code{database}: \code{TRUE} adds the run to the database's runs (as
    \code{--append}), under the next \code{run_id}.}
  \item{label}{the run's label in the \code{run} table (as \code{--run-label}), to find the
    run among a database's runs; \code{NULL}: none.}
  \item{jobs}{threads that compute stands; 0: one per core.}
  \item{evalid, estimate_by, oak_goal}{the population estimates, when \code{db} also holds
    the design's tables \code{POP_EVAL}, \code{POP_EVAL_TYP}, \code{POP_ESTN_UNIT},
    \code{POP_STRATUM} and \code{POP_PLOT_STRATUM_ASSGN} (and \code{PLOTGEOM} for its
    columns), as \code{--evalid}, \code{--estimate-by} and \code{--oak-goal}: the
    evaluations (EVALID; \code{NULL}: the latest current-area evaluation of each state), the
    COND, PLOT or PLOTGEOM columns whose groups are estimated too, and the oak stocking goal
    whose share of the area is estimated.}
  \item{dense}{as in \code{\link{grove_stand}}.}
}
\value{
A list of data frames as \code{\link{grove_stand}} gives, one row per stand in \code{stand},
and \code{estimate}: the population estimates (see \code{\link{grove_estimate}}; no rows
without the design's tables), and \code{condition}: one row per stand, ready to join to
rFIA's conditions (\code{area(db, condList = TRUE)}) and to hand to \code{customPSE()}:
the stand, its condition's \code{PLT_CN} (of the type of the given \code{PLOT$CN}: a
double when \code{readFIA()} read it so) and \code{CONDID}, its status, and its summary wide
by year and origin: \code{y21_combined_stocking_percent}, \code{y21_combined_oak_share_percent},
\code{y10_repro_stems_per_acre}, ... (year 5 has \code{y5_sprout_stems_per_acre} only), and
\code{basal_area_left_out_percent}.
\code{PLT_CN} and the other FIA keys are character columns in \code{attribute} and wherever
they appear: their exact decimal digits, since FIA control numbers exceed what a double
holds exactly. A condition that cannot run is a \code{stand} row with status
\code{"error"} and its message; the others run. Keys that do not join (a TREE row whose
plot is not in PLOT) stop the run with a message naming table, row and column; so does a
run whose filters leave no stand (\code{states = 99}).

An interrupt (Ctrl-C, Esc) stops the run within a moment and frees what it held; memory that
runs out is an R error. The session goes on either way.
}
\examples{
plot <- data.frame(CN = "12345678901234567", STATECD = 44, COUNTYCD = 3, PLOT = 52,
                   INVYR = 2016, LAT = 41.7, LON = -71.7)
cond <- data.frame(CN = "12345678901234568", PLT_CN = "12345678901234567", CONDID = 1,
                   COND_STATUS_CD = 1, CONDPROP_UNADJ = 1, FORTYPCD = 503, OWNGRPCD = 40,
                   STDAGE = 70, SICOND = 62, SIBASE = 50)
tree <- data.frame(PLT_CN = "12345678901234567", CONDID = 1, SUBP = 1, TREE = 1:3,
                   STATUSCD = 1, SPCD = c(833, 802, 316), DIA = c(14.2, 9.8, 6.1),
                   TPA_UNADJ = 6.018046)
seedling <- data.frame(PLT_CN = "12345678901234567", CONDID = 1, SUBP = 1, SPCD = 833,
                       TREECOUNT_CALC = 3, TPA_UNADJ = 224.895846)
stands <- grove_fia(list(PLOT = plot, COND = cond, TREE = tree, SEEDLING = seedling))
subset(stands$summary, year == 21)
}
