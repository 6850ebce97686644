#pragma once
// The player's movement component as the main camera's controller knows it, for the
// shared services that sit outside the player and must find it once the level runs.
class FPSRigidBodyWalker;

// The walker of the player object that the main camera's CameraControl holds; null
// without a main camera, its controller or a player.
FPSRigidBodyWalker* mainCameraWalker();
