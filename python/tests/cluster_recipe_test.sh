#!/usr/bin/env bash
# The user guide's cluster recipe, as the page writes it: the module installed into a virtual
# environment (its install block), a scheduler and a worker started by that environment's
# Python (its cluster block, SCHEDULER being this machine), and its Python block run there on
# the example stand list. The run must give the stand summary grove-batch gives for the list.
# Exit 77 (skipped) without Debian's python3-distributed.
# Usage: cluster_recipe_test.sh SOURCE_DIR GROVE_BATCH
set -euo pipefail
source_dir="$1"
grove_batch="$2"
if ! /usr/bin/python3 -c 'import distributed' 2> /dev/null; then
  echo "skipped: no Dask (Debian's python3-distributed) for /usr/bin/python3"
  exit 77
fi
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The page's blocks: the one holding `text`, with the cluster's names put in.
port="$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
block() {
  /usr/bin/python3 - "$source_dir/assets/help/python.html" "$1" "$port" "$work" "$source_dir" <<'PY'
import html, re, sys
page, text, port, work, source = sys.argv[1:]
blocks = [html.unescape(b) for b in re.findall(r"<pre[^>]*>\n?(.*?)</pre>", open(page).read(), re.S)]
block, = [b for b in blocks if text in b]
block = block.replace("SCHEDULER", "127.0.0.1").replace("8786", port)
block = block.replace("/shared/region/stands.csv", f"{source}/examples/stands/stands.csv")
print(block.replace("/shared/region/out", f"{work}/out"))
PY
}
export HOME="$work/home"   # ~/grove-env
mkdir -p "$HOME"
install="$(block "pip install ./python" | grep -v -e '^#' -e '--component python' -e '^$')"
cluster="$(block "distributed.cli.dask_scheduler")"
client="$(block "grove.cluster.run_stand_list(client")"
printf '%s\n' "$install" "$cluster" "$client"

(cd "$source_dir" && bash -euo pipefail -c "$install") > "$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }
scheduler="$(grep -e '-m distributed.cli.dask_scheduler' <<< "$cluster")"
worker="$(grep -e '-m distributed.cli.dask_worker' <<< "$cluster")"
# Started outside the repository, as on a machine of its own.
(cd "$work" && exec bash -c "exec $scheduler") > "$work/scheduler.log" 2>&1 &
pids+=($!)
(cd "$work" && exec bash -c "exec $worker") > "$work/worker.log" 2>&1 &
pids+=($!)

# The page's Python block, once the worker has joined the scheduler.
venv_python="$HOME/grove-env/bin/python"
if ! (cd "$work" && "$venv_python" - "$port" "$client" <<'PY'
import sys
from dask.distributed import Client
port, block = sys.argv[1], sys.argv[2]
with Client(f"tcp://127.0.0.1:{port}", timeout=120) as client:
    client.wait_for_workers(1, timeout=120)
exec(compile(block, "the guide's block", "exec"))
PY
); then
  echo "--- scheduler"; cat "$work/scheduler.log"; echo "--- worker"; cat "$work/worker.log"
  exit 1
fi

"$grove_batch" --stands "$source_dir/examples/stands/stands.csv" --database "$work/batch.sqlite" \
  --results summary --quiet
summary="SELECT * FROM stand_summary ORDER BY stand, year, origin"
diff <(sqlite3 "$work/batch.sqlite" "$summary") <(sqlite3 "$work/out/stands.sqlite" "$summary")
test "$(sqlite3 "$work/out/stands.sqlite" "SELECT count(*), sum(stands) FROM run")" = "1|11"
echo "the guide's recipe ran the stand list on a worker started from the environment"
