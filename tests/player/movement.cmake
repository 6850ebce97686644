# Movement tests.
