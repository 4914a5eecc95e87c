#!/usr/bin/env bash
# Builds the benchmarks (Release), generates the shop of the size asked when needed and
# runs every measure on it.
#   scripts/bench.sh [--taille=20k|200k|1M] [--moteur=sqlite|postgresql] [Google Benchmark options...]
# --taille: 20,000, 200,000 (default) or 1,000,000 articles, with clients, sales and
# supplies in proportion. Each size has its own folder (<build>/boutique-<size>): a shop of
# one size is never replaced by another. BENCH_BUILD_DIR (default build-bench) chooses the
# build; BENCH_SHOP_DIR the shop's folder. --moteur=postgresql starts a throw-away cluster on
# loopback (port BENCH_PG_PORT, default 54398, durable commits, shared memory in huge pages
# when the system can reserve them), loads the generated shop
# into it and runs the same measures there; the cluster is removed at the end. Options
# given after are passed to Google Benchmark, e.g. --benchmark_filter=chercher.
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
taille=200k
moteur=sqlite
options=()
for argument in "$@"; do
    case $argument in
    --taille=*) taille=${argument#--taille=} ;;
    --moteur=*) moteur=${argument#--moteur=} ;;
    *) options+=("$argument") ;;
    esac
done
case $taille in 20k | 200k | 1M) ;; *) echo "taille inconnue : $taille (20k, 200k ou 1M)" >&2; exit 2 ;; esac
case $moteur in sqlite | postgresql) ;; *) echo "moteur inconnu : $moteur (sqlite ou postgresql)" >&2; exit 2 ;; esac
build=${BENCH_BUILD_DIR:-build-bench}
shop=${BENCH_SHOP_DIR:-$build/boutique-$taille}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALVEX_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target talvex_generer_boutique talvex_bench talvex_bench_comptoir talvex_bench_rapports \
    talvex_bench_revues talvex_bench_catalogue talvex_bench_demarrage talvex_bench_postes talvex_bench_connexion -j"$(nproc)"
"$build/bin/talvex_generer_boutique" --taille="$taille" "$shop"
if [ "$moteur" = postgresql ]; then
    cluster=/tmp/talvex-bench-pg-$taille
    port=${BENCH_PG_PORT:-54398}
    bash "$racine/scripts/pg-cluster.sh" stop "$cluster"
    # The server's shared memory in huge pages, as PostgreSQL advises for a large
    # shared_buffers (and the README for a big shop's server): in pages of 4 kB, each
    # connection faults in every shared page it touches the first time, and a picker's
    # first search of 2,700 rows at 1M took 47 to 63 ms instead of 15 to 20. The pages
    # reserved here are given back at the end.
    grandes_pages_avant=
    if [ -w /proc/sys/vm/nr_hugepages ]; then
        grandes_pages_avant=$(cat /proc/sys/vm/nr_hugepages)
        taille_kb=$(awk '/^Hugepagesize:/ {print $2}' /proc/meminfo)
        echo $((grandes_pages_avant + (640 * 1024 + taille_kb - 1) / taille_kb)) >/proc/sys/vm/nr_hugepages || true
    fi
    fin() {
        bash "$racine/scripts/pg-cluster.sh" stop "$cluster"
        if [ -n "$grandes_pages_avant" ]; then echo "$grandes_pages_avant" >/proc/sys/vm/nr_hugepages || true; fi
    }
    trap fin EXIT
    grandes_pages_prises() { awk '/^HugePages_(Total|Free|Rsvd):/ {v[$1] = $2} END {print v["HugePages_Total:"] - v["HugePages_Free:"] + v["HugePages_Rsvd:"]}' /proc/meminfo; }
    prises_avant=$(grandes_pages_prises)
    serveur=$(PG_OPTIONS="-c fsync=on -c shared_buffers=512MB -c huge_pages=try" \
        bash "$racine/scripts/pg-cluster.sh" start "$cluster" "$port")
    if [ "$(grandes_pages_prises)" -gt "$prises_avant" ]; then
        echo "Mémoire partagée du serveur en grandes pages" >&2
    else
        echo "Mémoire partagée du serveur en pages de 4 ko (pas de grandes pages réservées) : premières lectures plus lentes" >&2
    fi
    psql "$serveur" -q -c "CREATE DATABASE boutique"
    export TALVEX_BENCH_PG=${serveur%/*}/boutique
fi
# Repetitions interleaved at random, so that a passing load weighs on every measure alike;
# the summary keeps each median. Options given to the script come after and win.
"$build/bin/talvex_bench" --boutique="$shop" --taille="$taille" --benchmark_repetitions=3 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    "${options[@]}"
"$build/bin/talvex_bench_rapports" --boutique="$shop" --taille="$taille" "${options[@]}"
"$build/bin/talvex_bench_connexion" "${options[@]}"
# The counter with the real windows, offscreen, on the same shop; its working copy
# (comptoir.db) goes into the shop's folder.
bin=$(cd "$build/bin" && pwd)
shop=$(cd "$shop" && pwd)
cd "$shop"
QT_QPA_PLATFORM=offscreen "$bin/talvex_bench_comptoir" --boutique="$shop" --taille="$taille" "${options[@]}"
QT_QPA_PLATFORM=offscreen "$bin/talvex_bench_revues" --boutique="$shop" --taille="$taille" "${options[@]}"
QT_QPA_PLATFORM=offscreen "$bin/talvex_bench_catalogue" --boutique="$shop" --taille="$taille" "${options[@]}"
QT_QPA_PLATFORM=offscreen "$bin/talvex_bench_demarrage" --boutique="$shop" --taille="$taille" "${options[@]}"
# Many tills selling at once on the same server (PostgreSQL only): 1, 4, 16 and 32 processes.
if [ "$moteur" = postgresql ]; then
    "$bin/talvex_bench_postes" --boutique="$shop" --taille="$taille"
fi
