# Entry points; see README.md.
.PHONY: setup test bench run clean

setup:
	bash scripts/setup

test:
	bash scripts/test-all

bench:
	bash scripts/bench

run:
	bash scripts/run-game

clean:
	rm -rf build/windows build/native build/fuzz build/bench
