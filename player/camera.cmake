# Camera and look sources of game_player.
