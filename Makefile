# Entry points; see README.md.
.PHONY: setup test bench clean

setup:
	bash scripts/setup

test:
	bash scripts/test-all

bench:
	bash scripts/bench

clean:
	rm -rf build/windows build/native build/fuzz build/bench build/bench-windows
