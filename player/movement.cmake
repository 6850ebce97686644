# Movement sources of game_player.
