"""The sprite sheets of the game, one module per family of characters (see tools/gen_sprites.py)."""
