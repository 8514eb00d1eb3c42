library(testthat)
library(grove)

test_check("grove")
