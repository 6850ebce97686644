# Camera and look tests.
