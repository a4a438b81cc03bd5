#pragma once
// The game scene's board: the camera, the board view with its two epoch backgrounds, the
// overlay with the floating texts, the final-creature flight and the final-form count, and the
// GameManager that runs it all. BuildBoard puts them under the scene's root;
// InstallBoardIntoCore makes it the content of the "Game" scene and adds the board's automation
// commands and checks.
namespace engine {
class Node;
}

void BuildBoard(engine::Node& sceneRoot);
void InstallBoardIntoCore();

// The script commands and checks of the board (see BoardScriptCommands.cpp for the list).
void RegisterBoardScriptCommands();
