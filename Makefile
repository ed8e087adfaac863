# Entry points; see README.md.
.PHONY: setup test bench run run-editor fuzz clean

# Seconds per target of `make fuzz`; the corpus stays in ~/.cache/tessaly-fuzz.
FUZZ_SECONDS ?= 600

setup:
	bash scripts/setup

test:
	bash scripts/test-all

bench:
	bash scripts/bench

run:
	bash scripts/run-game

run-editor:
	bash scripts/run-editor

fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz

clean:
	rm -rf build/windows build/native build/bench build/bench-windows build/fuzz
