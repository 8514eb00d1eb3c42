"""`pip install ./python` (from the repository): builds the engine and the extension with CMake
and the Debian packages scripts/setup.sh installs (python3-pybind11, g++, cmake, ...), without
the network. Inside a virtual environment made with --system-site-packages, pandas and
pybind11 come from Debian."""

import os
import pathlib
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = pathlib.Path(__file__).resolve().parent
REPOSITORY = HERE.parent


class CMakeBuild(build_ext):
    """The extension _grove as the repository's CMake build makes it, without the window, the
    tests and the benchmarks."""

    def build_extension(self, extension):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        build.mkdir(parents=True, exist_ok=True)
        jobs = os.environ.get("GROVE_BUILD_JOBS", str(min(os.cpu_count() or 1, 6)))
        subprocess.check_call([
            "cmake", "-S", str(REPOSITORY), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
            "-DGROVE_BUILD_GUI=OFF", "-DGROVE_BUILD_TESTS=OFF", "-DGROVE_BUILD_BENCH=OFF",
            "-DGROVE_BUILD_PYTHON=ON", f"-DGROVE_DEBIAN_PYTHON={sys.executable}"])
        subprocess.check_call(["cmake", "--build", str(build), "--target", "_grove", "-j", jobs])
        built = next((build / "python" / "grove").glob("_grove*.so"))
        target = pathlib.Path(self.get_ext_fullpath(extension.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(
    name="grove",
    version="3.0",
    description="GROVe: stump sprouts and advanced reproduction after the harvest of an upland "
                "oak stand, from pandas",
    packages=["grove"],
    package_dir={"grove": "grove"},
    ext_modules=[Extension("grove._grove", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    python_requires=">=3.9",
)
