# Puts the program's C++ sources that the package's own src/*.cpp need into src/grove/, and
# writes src/Makevars with one object per source.
#
# Built from a checkout (r/ inside the repository), the sources are taken from the repository:
# the engine library's sources, every header that they and src/*.cpp include, and every header
# and source file those include in turn; for each header, its source file of the same name, and the source files of its folder
# that have no header of their own but include it (they implement it). Built from a source
# tarball, src/grove/ is already there and is used as it is.
#
# Run by configure from the package folder: Rscript tools/engine_sources.R [package [repository]]

# Where the repository keeps an included name: beside the repository's root (input/..., ...)
# or in the engine's public header folder (grove/engine.h).
include_folders <- c(".", "engine/include")

resolve <- function(name, root) {
  for (folder in include_folders) {
    path <- if (folder == ".") name else file.path(folder, name)
    if (file.exists(file.path(root, path))) return(path)
  }
  NA_character_
}

local_includes <- function(file, root) {
  lines <- readLines(file, warn = FALSE)
  names <- sub('^\\s*#\\s*include\\s+"([^"]+)".*$', "\\1",
               grep('^\\s*#\\s*include\\s+"', lines, value = TRUE))
  paths <- vapply(names, resolve, character(1), root = root, USE.NAMES = FALSE)
  paths[!is.na(paths)]
}

system_includes <- function(file) {
  lines <- readLines(file, warn = FALSE)
  sub('^\\s*#\\s*include\\s+<([^>]+)>.*$', "\\1",
      grep('^\\s*#\\s*include\\s+<', lines, value = TRUE))
}

is_header <- function(path) grepl("\\.h$", path)

# The source files that implement `header`: its namesake, and the files of its folder without
# a header of their own that include it.
implementations <- function(header, root) {
  folder <- dirname(header)
  namesake <- sub("\\.h$", ".cpp", header)
  found <- if (file.exists(file.path(root, namesake))) namesake else character()
  sources <- file.path(folder, list.files(file.path(root, folder), pattern = "\\.cpp$"))
  orphans <- sources[!file.exists(file.path(root, sub("\\.cpp$", ".h", sources)))]
  including <- orphans[vapply(orphans, function(s) header %in% local_includes(file.path(root, s), root),
                              logical(1))]
  unique(c(found, including))
}

# The engine library's own source files, as its CMakeLists.txt lists them.
engine_library_sources <- function(root) {
  text <- paste(readLines(file.path(root, "engine", "CMakeLists.txt")), collapse = " ")
  listing <- regmatches(text, regexpr("add_library\\(grove_engine[^)]*\\)", text))
  words <- strsplit(listing, "[[:space:]()]+")[[1]]
  file.path("engine", words[grepl("\\.cpp$", words)])
}

closure <- function(package_files, starts, root) {
  pending <- unique(c(starts, unlist(lapply(package_files, local_includes, root = root))))
  seen <- character()
  while (length(pending) > 0) {
    path <- pending[[1]]
    pending <- pending[-1]
    if (path %in% seen) next
    seen <- c(seen, path)
    more <- local_includes(file.path(root, path), root)
    if (is_header(path)) more <- c(more, implementations(path, root))
    pending <- c(pending, setdiff(more, seen))
  }
  sort(seen)
}

# The place of a repository file under src/grove: public headers by the name they are
# included by, everything else by its path in the repository.
target_path <- function(path) {
  for (folder in include_folders[include_folders != "."]) {
    prefix <- paste0(folder, "/")
    if (startsWith(path, prefix)) return(substring(path, nchar(prefix) + 1))
  }
  path
}

# The Debian libraries behind the system headers the sources include: pkg-config modules,
# or linker flags for those without one.
system_libraries <- list("sqlite3.h" = "sqlite3", "cairo.h" = "cairo", "cairo-pdf.h" = "cairo",
                         "xlsxwriter.h" = "-lxlsxwriter")

pkg_config <- function(what, modules) {
  if (length(modules) == 0) return(character())
  flags <- system2("pkg-config", c(what, modules), stdout = TRUE)
  if (!is.null(attr(flags, "status"))) stop("pkg-config ", what, " ", paste(modules, collapse = " "), " failed")
  flags
}

libraries_of <- function(files) {
  headers <- unique(unlist(lapply(files, system_includes)))
  wanted <- unique(unlist(system_libraries[intersect(headers, names(system_libraries))]))
  modules <- wanted[!startsWith(wanted, "-")]
  list(cppflags = pkg_config("--cflags", modules),
       libs = c(pkg_config("--libs", modules), wanted[startsWith(wanted, "-")]))
}

# "MAKEFLAGS = -jN" (N the cores) unless the make R runs is told its jobs already (MAKE="make
# -j8", MAKEFLAGS=-j8): R compiles on one core unless told otherwise, and the program's
# sources take a minute on one.
parallel_jobs <- function() {
  flags <- Sys.getenv("MAKEFLAGS")  # from a make above: "j", " -j8 --jobserver-auth=3,4"
  told <- grepl("(^|\\s)(-j|--jobs)", Sys.getenv("MAKE")) ||
          grepl("(^|\\s)(-j|--jobs|--jobserver)|^[[:alpha:]]*j", flags)
  cores <- parallel::detectCores()
  if (told || is.na(cores) || cores < 2) return("")
  paste("MAKEFLAGS =", trimws(paste(flags, paste0("-j", cores))))
}

write_makevars <- function(package, sources, libraries) {
  objects <- c(sub("\\.cpp$", ".o", list.files(file.path(package, "src"), pattern = "\\.cpp$")),
               sub("\\.cpp$", ".o", file.path("grove", sources)))
  template <- readLines(file.path(package, "src", "Makevars.in"))
  text <- sub("@JOBS@", parallel_jobs(), template, fixed = TRUE)
  text <- sub("@OBJECTS@", paste(objects, collapse = " \\\n  "), text, fixed = TRUE)
  text <- sub("@CPPFLAGS@", paste(libraries$cppflags, collapse = " "), text, fixed = TRUE)
  text <- sub("@LIBS@", paste(libraries$libs, collapse = " "), text, fixed = TRUE)
  writeLines(text, file.path(package, "src", "Makevars"))
}

main <- function(arguments = commandArgs(trailingOnly = TRUE)) {
  package <- normalizePath(if (length(arguments) >= 1) arguments[[1]] else ".", mustWork = TRUE)
  root <- normalizePath(if (length(arguments) >= 2) arguments[[2]] else file.path(package, ".."),
                        mustWork = TRUE)
  from_repository <- file.exists(file.path(root, "engine", "CMakeLists.txt")) &&
                     file.exists(file.path(root, "model", "model.h"))
  target <- file.path(package, "src", "grove")
  if (from_repository) {
    package_files <- list.files(file.path(package, "src"), pattern = "\\.(cpp|h)$", full.names = TRUE)
    paths <- closure(package_files, engine_library_sources(root), root)
    unlink(target, recursive = TRUE)
    for (path in paths) {
      copy <- file.path(target, target_path(path))
      dir.create(dirname(copy), recursive = TRUE, showWarnings = FALSE)
      if (!file.copy(file.path(root, path), copy)) stop("could not copy ", path, " into ", target)
    }
  } else if (!dir.exists(target)) {
    stop("the program's sources are missing: install the package from the repository ",
         "(R CMD INSTALL r) or from the tarball that scripts/build_r_package.sh makes")
  }
  sources <- list.files(target, pattern = "\\.cpp$", recursive = TRUE)
  copied <- list.files(target, pattern = "\\.(cpp|h)$", recursive = TRUE, full.names = TRUE)
  write_makevars(package, sources, libraries_of(copied))
  message("grove: ", length(sources), " of the program's source files in src/grove")
}

main()
