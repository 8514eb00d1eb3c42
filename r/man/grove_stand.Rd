\name{grove_stand}
\alias{grove_stand}
\alias{grove_read}
\title{Run one stand from its inventory records or files}
\description{
Runs the GROVe regeneration model on one stand: the stump sprouts of the cut trees at 5, 10
and 21 years, the advanced reproduction grown to 10 and 21 years, their combined totals and
the preharvest summary. \code{grove_stand} takes the two inventories as data frames,
\code{grove_read} reads the tree plot file and the advanced reproduction plot file as
\code{grove-batch --trees FILE --repro FILE} does.
}
\usage{
grove_stand(trees = NULL, repro = NULL, stand = "stand", attributes = NULL,
            results = c("all", "summary"), cells = NULL, dense = FALSE)
grove_read(trees_file = NULL, repro_file = NULL, stand = "stand", attributes = NULL,
           results = c("all", "summary"), cells = NULL, dense = FALSE)
}
\arguments{
  \item{trees}{the tree plot records: a data frame of the file's seven columns (tree, stand
    age, site index, plot, plot size in acres, species code, dbh in inches), named
    \code{tree}, \code{stand_age}, \code{site_index}, \code{plot}, \code{plot_size},
    \code{species}, \code{dbh} (or as the sample file's header line names them: TREE, AGE,
    SI, PLOT, ACRES, SPCD, DBH), in any order and letter case; \code{NULL}: no tree plot
    inventory. A frame where some columns have these names and others do not is an error
    naming the others; one where none has, with exactly seven columns, is taken in that
    order, with a warning that says so.}
  \item{repro}{the advanced reproduction records: a data frame of the file's ten columns
    (\code{line}, \code{stand_k}, \code{stand_l}, \code{plot}, \code{plot_size},
    \code{stem_k}, \code{stem_l}, \code{species}, \code{x}, \code{y}, or LINE, C2, C3,
    PLOT, ACRES, K, L, SPCD, X, Y), by name as \code{trees} or in that order;
    \code{NULL}: no advanced reproduction inventory.}
  \item{stand}{the stand's id in every table.}
  \item{attributes}{a named list or vector of the stand's attributes (one value each),
    kept in the \code{attribute} table.}
  \item{results}{\code{"all"}: the \code{result} table holds every cell; \code{"summary"}:
    no \code{result} rows, only the summary (as \code{grove-batch --results summary}).}
  \item{cells}{the \code{result} rows to keep: a list with any of \code{year} (0, 5, 10,
    21), \code{origin} (\code{"overstory"}, \code{"sprout"}, \code{"repro"},
    \code{"combined"}), \code{metric} (\code{"stm"}, \code{"bas"}, \code{"stk"}) and
    \code{grouping} (\code{"maj"}, \code{"spp"}, \code{"oak"}), e.g.
    \code{list(year = 21, metric = "stk")}; \code{NULL}: every row.}
  \item{dense}{\code{FALSE}: \code{result} holds the cells that are not 0 and each table's
    grand total, as the stand database does; \code{TRUE}: every cell of every row and class
    of each table kept, zeros included, for means by class or species (a mean over the sparse
    rows leaves the zeros out).}
  \item{trees_file, repro_file}{the two inventory files; \code{NULL}: none.}
}
\value{
A list of data frames, the tables of the stand database with its columns:
\code{result} (every non-zero cell of every result table in long form, plus each table's
total row and TOTAL column), \code{summary} (the stand's totals by year and origin),
\code{stand} (the stand, its records and plot areas, its status and message),
\code{warning} (what was left out, one row per stand, kind and species code),
\code{attribute}, \code{run} and \code{unit} (each metric's unit: trees/acre, sq ft/acre,
percent). In \code{result} the stand, origin, metric, grouping, row label and class unit
are factors (and the origin in \code{summary}), the flags \code{is_total_row} and
\code{is_total_class} are 0 or 1: sum only the member cells,
\code{sum(value[is_total_row == 0 & is_total_class == 0])}, to get a table's total. A
stand that cannot run (a record the readers refuse) is an error with the message that names
the record and the field.
}
\examples{
trees <- data.frame(tree = 1:4, stand_age = 60, site_index = 65, plot = c(1, 1, 2, 2),
                    plot_size = 0.1, species = c(833, 802, 837, 833),
                    dbh = c(12.5, 9.1, 15.0, 4.2))
stand <- grove_stand(trees)
subset(stand$summary, year == 21)
}
