# Puts the shared library into the installed package, as R does without this file; then, when
# the package was built from the repository's r/ folder, removes what the build made there (the
# copied program sources, the objects, the library, Makevars), so the checkout stays as it was.
# A package built from its source tarball keeps them, as R keeps them.
libs <- file.path(R_PACKAGE_DIR, paste0("libs", R_ARCH))
dir.create(libs, recursive = TRUE, showWarnings = FALSE)
built <- Sys.glob(paste0("*", SHLIB_EXT))
file.copy(built, libs, overwrite = TRUE)
if (file.exists("symbols.rds")) file.copy("symbols.rds", libs, overwrite = TRUE)

repository <- file.path(R_PACKAGE_SOURCE, "..")
if (file.exists(file.path(repository, "engine", "CMakeLists.txt")) &&
    file.exists(file.path(repository, "model", "model.h"))) {
  unlink(c("grove", built, "symbols.rds", "Makevars", Sys.glob("*.o")), recursive = TRUE)
}
