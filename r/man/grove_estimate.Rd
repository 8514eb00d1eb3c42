\name{grove_estimate}
\alias{grove_estimate}
\title{Population estimates of the stands of FIA tables}
\description{
Runs the stands of \code{\link{grove_fia}} (their summaries only) and gives the population
estimates of their domain as \code{grove-batch --fia} writes them into the table
\code{estimate}: post-stratified estimation from the tables' evaluation (most recent
current-area evaluation of each state by default), the domain's area (\code{variable =
"area_acres"}), and per acre of it every \code{summary} variable at every year and origin,
each with its variance, sampling error in percent, plots and 95 \% interval.
}
\usage{
grove_estimate(db, ...)
}
\arguments{
  \item{db}{the FIA tables with the design's tables, such as rFIA's \code{readFIA()} or
    \code{data(fiaRI)} gives.}
  \item{...}{the arguments of \code{\link{grove_fia}}.}
}
\value{
A data frame with the columns \code{run_id}, \code{evalid}, \code{domain},
\code{domain_value}, \code{variable}, \code{year}, \code{origin}, \code{estimate},
\code{variance}, \code{se_percent}, \code{n_plots}, \code{n_plots_domain}, \code{ci_low} and
\code{ci_high}.
}
\examples{
\dontrun{
data(fiaRI, package = "rFIA")
outlook <- grove_estimate(fiaRI, forest_types = 501:520, default_site_index = 60)
subset(outlook, year == 21 & origin == "combined" & domain == "")
}
}
